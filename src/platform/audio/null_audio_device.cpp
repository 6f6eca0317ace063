#include "platform/audio/null_audio_device.h"

#include "platform/audio/audio_clip.h"

namespace engine {

namespace {
// Frame times summed in floats land a hair off the clip length; this much counts as over.
constexpr float kEndSlack = 1e-5f;
}  // namespace

int NullAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    const int id = nextVoice_++;
    voices_[id] = {clip->length(), volume, loop};
    history_.push_back({clip->name, volume, loop});
    return id;
}

void NullAudioDevice::Stop(int voice) {
    voices_.erase(voice);
}

void NullAudioDevice::SetVolume(int voice, float volume) {
    if (auto found = voices_.find(voice); found != voices_.end()) found->second.volume = volume;
}

bool NullAudioDevice::IsPlaying(int voice) const {
    return voices_.contains(voice);
}

float NullAudioDevice::VolumeOf(int voice) const {
    auto found = voices_.find(voice);
    return found == voices_.end() ? 0 : found->second.volume;
}

void NullAudioDevice::Advance(float unscaledDeltaTime) {
    for (auto& [id, v] : voices_) v.remaining -= unscaledDeltaTime;
    // A looping voice sounds until it is stopped, however short its clip.
    std::erase_if(voices_, [](const auto& entry) {
        return !entry.second.loop && entry.second.remaining <= kEndSlack;
    });
}

}  // namespace engine
