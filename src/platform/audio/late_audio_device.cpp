/*
 * Stands in front of a device that arrives later, handing out its own voice ids so that callers
 * keep theirs across the switch. Advance polls until there is an answer; Take then moves sounding
 * voices from the silent device to the real one. A stored voice has an id on just one of the two,
 * and the other is 0, which is how each call finds where to go.
 */
#include "platform/audio/late_audio_device.h"

#include "platform/core/log.h"

namespace engine {

// An empty poll counts as already answered, so Advance never calls it and the device stays silent.
LateAudioDevice::LateAudioDevice(Poll poll) : poll_(std::move(poll)), answered_(!poll_) {}

LateAudioDevice::~LateAudioDevice() {
    // The real device's voices end with it; the poll (and the opening behind it) ends last.
    voices_.clear();
    device_.reset();
}

int LateAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    Voice voice{clip, volume, loop, 0, 0};
    if (device_) {
        voice.real = device_->Play(clip, volume, loop);
        if (voice.real == 0) return 0;
    } else {
        voice.silent = silent_.Play(clip, volume, loop);
    }
    const int id = nextVoice_++;
    voices_[id] = std::move(voice);
    return id;
}

void LateAudioDevice::Stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (it->second.real) device_->Stop(it->second.real);
    if (it->second.silent) silent_.Stop(it->second.silent);
    voices_.erase(it);
}

void LateAudioDevice::SetVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Remembered here as well, because Take starts the voice on the real device at this volume.
    it->second.volume = volume;
    if (it->second.real) device_->SetVolume(it->second.real, volume);
    if (it->second.silent) silent_.SetVolume(it->second.silent, volume);
}

bool LateAudioDevice::IsPlaying(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    return it->second.real ? device_->IsPlaying(it->second.real)
                           : silent_.IsPlaying(it->second.silent);
}

void LateAudioDevice::Take(Opened opened) {
    // Set before the failure check, so a failed opening is not polled again.
    answered_ = true;
    if (!opened.device) {
        Log::Warning("audio: no sound device (" + opened.error + "); playing silently");
        return;
    }
    device_ = std::move(opened.device);
    // What would be sounding by now starts on the real device; the rest is over.
    for (auto& [id, voice] : voices_) {
        if (!silent_.IsPlaying(voice.silent)) continue;
        silent_.Stop(voice.silent);
        voice.silent = 0;
        voice.real = device_->Play(voice.clip, voice.volume, voice.loop);
    }
    // A real id of 0 marks voices that ended silently and those the real device refused to play.
    std::erase_if(voices_, [](const auto& entry) { return entry.second.real == 0; });
}

void LateAudioDevice::Advance(float unscaledDeltaTime) {
    if (!answered_) {
        // Polling comes before advancing, so a device that opens in this frame also gets this
        // frame's time.
        if (std::optional<Opened> opened = poll_()) Take(std::move(*opened));
    }
    if (device_) {
        device_->Advance(unscaledDeltaTime);
    } else {
        silent_.Advance(unscaledDeltaTime);
    }
    // Ended voices are forgotten, so the map stays small over a long game.
    std::erase_if(voices_, [this](const auto& entry) { return !IsPlaying(entry.first); });
}

}  // namespace engine
