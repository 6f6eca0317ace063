// The audio device on SDL's own audio: sounds decoded once into the mix format and kept
// (sound_decoding.h), mixed by a VoiceMixer in SDL's audio callback.
#pragma once

#include <SDL_audio.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/audio/voice_mixer.h"

namespace engine::sdl {

class SdlAudioDevice : public AudioDevice {
  public:
    // Starts SDL's audio and, with openNow, opens the default output; check ok(). Without a
    // device the game plays silently through the null device instead (the caller's choice).
    explicit SdlAudioDevice(bool openNow = true);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the default output: the slow part (a tenth of a second where the system has to
    // find out there is no sound card). May run on another thread, while nothing else uses
    // this device.
    void Open();

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    int Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void Advance(float unscaledDeltaTime) override;

    // Bytes of the sounds decoded and kept for playing (every clip played so far).
    std::uint64_t decodedBytes() const;

  private:
    struct Made {
        std::weak_ptr<const AudioClip> clip;  // a synthesised clip's sound dies with it
        std::shared_ptr<const MixedSound> sound;
    };
    std::shared_ptr<const MixedSound> SoundFor(const std::shared_ptr<const AudioClip>& clip);
    static void Fill(void* self, Uint8* stream, int length);

    std::string error_;
    SDL_AudioDeviceID output_ = 0;
    std::map<std::string, std::shared_ptr<const MixedSound>> files_;  // by path; null: unreadable
    std::map<const AudioClip*, Made> made_;                           // synthesised clips
    VoiceMixer mixer_;  // shared with the audio callback, under SDL's device lock
};

}  // namespace engine::sdl
