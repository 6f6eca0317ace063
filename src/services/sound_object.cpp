/*
 * Wraps one audio source as a pooled player. Play loads clip, group and loop flag into the source,
 * starts it and, for a one-shot, launches the coroutine that watches for the end and deactivates
 * the object. The handle of that wait is kept so the next Play can cancel it.
 */
#include "services/sound_object.h"

#include "platform/audio/audio_source.h"

namespace lumen {

engine::AudioSource* SoundObject::source() {
    // The lookup runs only while no source has been recorded; later calls just resolve the
    // reference, and callers still test the result for null.
    if (!_source.id()) {
        engine::AudioSource* found = GetComponent<engine::AudioSource>();
        if (!found) {
            found = sceneObject()->AddComponent<engine::AudioSource>();
            found->playOnAwake = false;
        }
        _source = found;
    }
    return _source.get();
}

engine::AudioClipPtr SoundObject::Clip() {
    engine::AudioSource* s = source();
    return s ? s->clip : nullptr;
}

void SoundObject::SetClip(engine::AudioClipPtr clip) {
    if (engine::AudioSource* s = source()) s->clip = std::move(clip);
}

engine::AudioMixerGroupPtr SoundObject::Group() {
    engine::AudioSource* s = source();
    return s ? s->outputAudioMixerGroup : nullptr;
}

void SoundObject::SetGroup(engine::AudioMixerGroupPtr group) {
    if (engine::AudioSource* s = source()) s->outputAudioMixerGroup = std::move(group);
}

float SoundObject::volume() {
    engine::AudioSource* s = source();
    return s ? s->volume : 0.0f;
}

void SoundObject::SetVolume(float value) {
    if (engine::AudioSource* s = source()) s->volume = value;
}

void SoundObject::Play(engine::AudioClipPtr clip, engine::AudioMixerGroupPtr group, bool isLoop) {
    engine::AudioSource* s = source();
    if (!s) return;
    // A copy played again before its clip ended must not be returned by the earlier wait.
    if (returning_) {
        StopCoroutine(returning_);
        returning_ = {};
    }
    s->clip = std::move(clip);
    s->outputAudioMixerGroup = std::move(group);
    s->loop = isLoop;
    s->Play();
    if (!isLoop) returning_ = StartCoroutine(ReturnWhenDone());
}

// Does not return the player itself. A one-shot's wait notices that playback ended and deactivates
// it, but a loop has no wait, so its owner must call Deactivate.
void SoundObject::Stop() {
    if (engine::AudioSource* s = source()) s->Stop();
}

void SoundObject::JustPlay() {
    if (engine::AudioSource* s = source()) s->Play();
}

engine::Routine SoundObject::ReturnWhenDone() {
    co_await engine::NextFrame();
    while (source() && source()->isPlaying()) co_await engine::NextFrame();
    // Cleared before the player becomes available again, so its next Play does not try to stop a
    // wait that is already finishing.
    returning_ = {};
    Deactivate();
}

}  // namespace lumen
