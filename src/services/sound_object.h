#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "toolkit/poolable_object.h"

namespace engine {
class AudioSource;
}

namespace lumen {

// A pooled sound player. A one-shot returns itself to the pool on the first frame after its
// clip has ended; a loop plays until stopped.
class SoundObject : public PoolableObject {
  public:
    // The object's audio source, looked up once.
    engine::AudioSource* source();

    engine::AudioClipPtr Clip();
    void SetClip(engine::AudioClipPtr clip);
    engine::AudioMixerGroupPtr Group();
    void SetGroup(engine::AudioMixerGroupPtr group);
    float volume();
    void SetVolume(float value);

    void Play(engine::AudioClipPtr clip, engine::AudioMixerGroupPtr group, bool isLoop);
    void Stop();
    // Plays the current clip again from its start.
    void JustPlay();
    void VolumeControl(float val) { SetVolume(val); }

    void Init() override {}
    void CleanUp() override {}

  private:
    engine::Routine ReturnWhenDone();

    engine::Ref<engine::AudioSource> _source;
    engine::RoutineHandle returning_;
};

}  // namespace lumen
