#pragma once
// AudioDevice: where sources send their sound. The SDL backend mixes its voices itself over
// SDL's audio; the null device plays silently but keeps time, so a voice ends when its clip's
// length has passed. Voice ids are never 0; 0 means "not playing".

#include <memory>

namespace engine {

class AudioClip;

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // Starts the clip at `volume` (0..1), looping or once. Returns its voice, or 0 when it
    // cannot play.
    virtual int Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // False once the voice has ended or was stopped.
    virtual bool IsPlaying(int voice) const = 0;
    // Once a frame, with the frame's real duration (the audio step).
    virtual void Advance(float unscaledDeltaTime) {}
};

}  // namespace engine
