#pragma once
// Sounds turned into what the device mixes: 16-bit mono samples at the mix rate. WAV files
// are read by SDL, Ogg Vorbis by libvorbisfile; SDL converts rate and channels.

#include <memory>
#include <string>

#include "platform/audio/voice_mixer.h"

namespace engine {
class AudioClip;
}

namespace engine::sdl {

// The rate every sound is mixed at: the game's sounds are all 22.05 kHz mono (tools/sounds
// writes them so), so they are kept as they are in the file; SDL converts for the output.
constexpr int kMixRate = 22050;

// The file's sound, or null with the reason in `error`.
std::shared_ptr<const MixedSound> DecodeSoundFile(const std::string& path, std::string& error);

// A synthesised clip's samples, clipped to -1..1 (not-a-number is silence).
std::shared_ptr<const MixedSound> SoundOfSamples(const AudioClip& clip, std::string& error);

}  // namespace engine::sdl
