#pragma once
// AudioSource: plays clips on its object through the current engine's audio device. With
// playOnAwake it plays `clip` each time it is enabled; disabling it or deactivating its
// object stops it. Volume and group volume changes apply to sounds already playing.

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/core/component.h"

namespace engine {

class AudioSource : public Script {
  public:
    AudioClipPtr clip;
    AudioMixerGroupPtr outputAudioMixerGroup;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;

    AudioSource();  // joins the current engine's audio system
    ~AudioSource() override;

    // Plays `clip` from its start (a sound of the source already playing is cut).
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Plays `shot` once over whatever the source plays, at volume times volumeScale.
    void PlayOneShot(const AudioClipPtr& shot, float volumeScale = 1);
    // True while the clip or any one-shot of it is still sounding.
    bool isPlaying() const;

    // Volume as heard: volume times the group's, 0 when muted.
    float effectiveVolume() const;
    // The audio step: pushes volume changes and forgets finished one-shots.
    void Refresh();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Voice {
        int id = 0;
        float scale = 1;
        float sentVolume = -1;
    };
    Voice main_;
    std::vector<Voice> shots_;
};

}  // namespace engine
