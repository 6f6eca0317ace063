/*
 * Plays one main clip and any number of overlapping one-shots, each known by the voice id the
 * device returned. Play, PlayOneShot and Stop act on the device at once, while later changes to
 * volume, mute or group reach sounding voices only when Refresh runs. Each voice remembers the
 * volume last sent, so the device hears about real changes only.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_system.h"

namespace engine {

namespace {
AudioDevice* Device() {
    AudioSystem* system = AudioSystem::Current();
    return system ? &system->device() : nullptr;
}
}  // namespace

AudioSource::AudioSource() {
    if (AudioSystem* system = AudioSystem::Current()) system->Track(this);
}

AudioSource::~AudioSource() = default;

float AudioSource::effectiveVolume() const {
    if (mute) return 0;
    const float group = outputAudioMixerGroup ? outputAudioMixerGroup->volume : 1;
    return std::clamp(volume * group, 0.0f, 1.0f);
}

void AudioSource::Play() {
    AudioDevice* device = Device();
    if (!device) return;
    // The old voice is stopped before the clip is checked, so Play without a clip just silences
    // the main voice. One-shots carry on.
    if (main_.id) device->Stop(main_.id);
    main_ = {};
    if (!clip) return;
    main_.id = device->Play(clip, effectiveVolume(), loop);
    main_.sentVolume = effectiveVolume();
}

void AudioSource::Stop() {
    AudioDevice* device = Device();
    if (device) {
        if (main_.id) device->Stop(main_.id);
        for (const Voice& v : shots_) device->Stop(v.id);
    }
    main_ = {};
    shots_.clear();
}

void AudioSource::PlayOneShot(const AudioClipPtr& shot, float volumeScale) {
    AudioDevice* device = Device();
    if (!device || !shot) return;
    const float v = std::clamp(effectiveVolume() * volumeScale, 0.0f, 1.0f);
    // A voice id of 0 means the device refused, and nothing is stored. The scale is kept apart
    // from the sent volume so that Refresh can recompute it.
    if (const int id = device->Play(shot, v, false)) shots_.push_back({id, volumeScale, v});
}

bool AudioSource::isPlaying() const {
    AudioDevice* device = Device();
    if (!device) return false;
    if (main_.id && device->IsPlaying(main_.id)) return true;
    return std::any_of(shots_.begin(), shots_.end(),
                       [device](const Voice& v) { return device->IsPlaying(v.id); });
}

void AudioSource::Refresh() {
    AudioDevice* device = Device();
    if (!device) return;
    const float heard = effectiveVolume();
    if (main_.id) {
        if (!device->IsPlaying(main_.id)) {
            main_ = {};
        } else if (main_.sentVolume != heard) {
            device->SetVolume(main_.id, heard);
            main_.sentVolume = heard;
        }
    }
    // Finished one-shots go first, so the loop below sends volumes to live voices only. There, a
    // scale of 0.5 with the source turned down to 0.6 gives 0.3.
    std::erase_if(shots_, [device](const Voice& v) { return !device->IsPlaying(v.id); });
    for (Voice& v : shots_) {
        const float want = std::clamp(heard * v.scale, 0.0f, 1.0f);
        if (v.sentVolume != want) {
            device->SetVolume(v.id, want);
            v.sentVolume = want;
        }
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
