// The audio device on SDL_mixer: file clips decoded once and kept, synthesised clips turned
// into mixer chunks, one mixer channel per playing voice.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace engine::sdl {

class MixerAudioDevice : public AudioDevice {
  public:
    // Starts SDL's audio and the mixer and, with openNow, opens the default output; check
    // ok(). Without a device the game plays silently through the null device instead (the
    // caller's choice).
    explicit MixerAudioDevice(bool openNow = true);
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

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

    // A synthesised clip as a 16-bit PCM WAV file image (what the mixer decodes from memory).
    static std::string WavOf(const AudioClip& clip);

  private:
    struct Chunk {
        std::weak_ptr<const AudioClip> clip;  // a synthesised clip's chunk dies with it
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int ChannelOf(int voice) const;  // -1 when the voice no longer owns a channel

    std::string error_;
    bool opened_ = false;
    std::map<std::string, Mix_Chunk*> files_;  // by file path; null: could not be read
    std::map<const AudioClip*, Chunk> made_;   // synthesised clips
    std::map<int, int> voices_;                // voice -> channel
    std::vector<int> channelVoice_;            // channel -> voice holding it
    int nextVoice_ = 1;
};

}  // namespace engine::sdl
