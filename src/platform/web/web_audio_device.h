// WebAudioDevice: sources play through the page's Web Audio context. File clips go by
// their asset path (the page decodes them once); made-up clips hand over their samples.
// Until the first touch unlocks the context, the page plays nothing and reports voices
// as ended at once, so the game's timing never waits on the browser.
#pragma once

#include "platform/audio/audio_device.h"

namespace engine::web {

class WebAudioDevice : public AudioDevice {
  public:
    int Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
};

}  // namespace engine::web
