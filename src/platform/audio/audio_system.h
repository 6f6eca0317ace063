#pragma once
// AudioSystem: owns the link to the audio device (the backend's, or a null device that keeps
// time) and, in the frame's clip step, advances it by the real frame time and keeps the
// sources' volumes current.

#include <memory>

#include "platform/audio/null_audio_device.h"
#include "platform/core/frame_system.h"
#include "platform/core/tracked_list.h"

namespace engine {

class AudioSource;

class AudioSystem : public FrameSystem {
  public:
    // Not owned; null: a NullAudioDevice of its own.
    explicit AudioSystem(AudioDevice* device = nullptr);
    void Animate(float deltaTime, float unscaledDeltaTime) override;

    AudioDevice& device() { return *device_; }
    // The null device when no other was given, else null.
    NullAudioDevice* nullDevice() { return device_ == &null_ ? &null_ : nullptr; }
    void Track(AudioSource* source);

    // The audio system of the current engine, or null.
    static AudioSystem* Current();

  private:
    NullAudioDevice null_;
    AudioDevice* device_;
    TrackedList<AudioSource> sources_;
};

}  // namespace engine
