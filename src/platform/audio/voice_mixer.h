#pragma once
// VoiceMixer: the voices of a sound device mixed into one 16-bit mono stream. Sounds come
// already in the stream's format and rate, so mixing is a scaled, clamped sum. It does no
// locking: its owner calls MixInto from the audio thread and everything else from the frame's
// thread, holding the device's lock for both. Sounds are let go only in ReleaseEnded, so the
// audio thread never frees memory.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

using MixedSound = std::vector<std::int16_t>;

class VoiceMixer {
  public:
    static constexpr int kVoices = 32;

    // Starts `sound` at `volume` (0..1). Returns its voice (never 0), or 0 when the sound is
    // missing or empty, or every voice is busy: nothing playing is cut off for it.
    int Start(std::shared_ptr<const MixedSound> sound, float volume, bool loop);
    void Stop(int voice);
    void SetVolume(int voice, float volume);
    bool IsPlaying(int voice) const;
    // Frees the voices that have played to their end or were stopped.
    void ReleaseEnded();

    // Writes `frames` samples: silence plus every playing voice, clamped to 16 bits.
    void MixInto(std::int16_t* out, std::size_t frames);

  private:
    struct Voice {
        int id = 0;  // 0: free
        std::shared_ptr<const MixedSound> sound;
        std::size_t position = 0;
        float volume = 1;
        bool loop = false;
        bool ended = false;  // played out or stopped; its sound goes in ReleaseEnded
    };
    // Adds the voice's next `count` samples, scaled by its volume, to `sum`.
    static void Add(Voice& voice, std::int32_t* sum, std::size_t count);
    Voice* Find(int voice);
    const Voice* Find(int voice) const;

    std::array<Voice, kVoices> voices_;
    int nextVoice_ = 1;
};

}  // namespace engine
