#pragma once
// NullAudioDevice: plays nothing, but keeps each voice for its clip's length (looping ones
// until stopped), advanced by the frames' real time. It remembers what was played, for tests.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
  public:
    struct Played {
        std::string clip;  // the clip's name
        float volume = 1;
        bool loop = false;
    };

    int Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void Advance(float unscaledDeltaTime) override;

    int voiceCount() const { return static_cast<int>(voices_.size()); }
    float VolumeOf(int voice) const;  // 0 when not playing
    const std::vector<Played>& history() const { return history_; }

  private:
    struct Voice {
        float remaining = 0;
        float volume = 1;
        bool loop = false;
    };
    std::map<int, Voice> voices_;
    std::vector<Played> history_;
    int nextVoice_ = 1;
};

}  // namespace engine
