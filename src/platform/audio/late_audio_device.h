#pragma once
// LateAudioDevice: the sound device while it is still opening (opening one can take a tenth
// of a second, which the window's first frame should not wait for). Until it opens it plays
// silently and keeps time like the null device; what is sounding when it opens (the music,
// a clip not yet over) starts on it then, from the beginning. When it cannot open, the game
// goes on silently and the reason is logged once.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/audio/null_audio_device.h"

namespace engine {

class LateAudioDevice : public AudioDevice {
  public:
    struct Opened {
        std::unique_ptr<AudioDevice> device;  // null when there is none
        std::string error;                    // why, when there is none
    };
    // Asked once a frame, on the frame's thread, until it has an answer; kept until this
    // device goes (what it holds may be slow to close: that waits for the end of the game).
    using Poll = std::function<std::optional<Opened>()>;

    explicit LateAudioDevice(Poll poll);
    ~LateAudioDevice() override;
    LateAudioDevice(const LateAudioDevice&) = delete;
    LateAudioDevice& operator=(const LateAudioDevice&) = delete;

    int Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    // Takes the device once it has opened, then advances whichever plays.
    void Advance(float unscaledDeltaTime) override;

    bool opening() const { return !answered_; }
    // The opened device, or null (still opening, or none).
    AudioDevice* device() const { return device_.get(); }

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
        bool loop = false;
        int silent = 0;  // its voice on the silent device while there is no real one
        int real = 0;    // its voice on the real device
    };
    void Take(Opened opened);

    Poll poll_;
    bool answered_ = false;
    std::unique_ptr<AudioDevice> device_;
    NullAudioDevice silent_;
    std::map<int, Voice> voices_;  // by the voice ids handed out here
    int nextVoice_ = 1;
};

}  // namespace engine
