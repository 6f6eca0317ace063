/*
 * Every sound takes two steps: a decoder brings its source to interleaved 16-bit samples at the
 * source's own channels and rate, then Convert has SDL mix them down to one channel at kMixRate.
 * DecodeSoundFile picks the decoder from the file's first bytes, while SoundOfSamples feeds
 * Convert from floats in memory. Each step reports failure as a null result with the reason in
 * `error`. That string must come in empty, because DecodeOgg reads any text in it as a failure.
 */
#include "platform/sdl/sound_decoding.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

#include "platform/audio/audio_clip.h"

namespace engine::sdl {
namespace {

// 16-bit samples in the file's layout converted to the mix format.
std::shared_ptr<const MixedSound> Convert(const std::int16_t* samples, std::size_t count,
                                          int channels, int rate, std::string& error) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, 1,
                          kMixRate) < 0) {
        error = SDL_GetError();
        return nullptr;
    }
    const std::size_t bytes = count * sizeof(std::int16_t);
    // SDL counts the length in an int, so the input stops at an eighth of its range: 268,435,455
    // bytes, about 25 minutes of 44.1 kHz stereo.
    if (bytes > static_cast<std::size_t>(std::numeric_limits<int>::max() / 8)) {
        error = "too long";
        return nullptr;
    }
    // SDL converts in place and may need len_mult times the input's size on the way, so the buffer
    // is allocated for the peak, not for the result.
    std::vector<Uint8> buffer(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(buffer.data(), samples, bytes);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // len_cvt is filled in only by a conversion that ran; input already mono at the mix rate keeps
    // its own length. One second of 44.1 kHz stereo goes in as 176,400 bytes and comes out as
    // about 44,100, or 22,050 samples.
    const std::size_t out = static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len);
    auto sound = std::make_shared<MixedSound>(out / sizeof(std::int16_t));
    std::memcpy(sound->data(), buffer.data(), sound->size() * sizeof(std::int16_t));
    return sound;
}

std::shared_ptr<const MixedSound> DecodeWav(const std::string& path, std::string& error) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) {
        error = SDL_GetError();
        return nullptr;
    }
    // Stays null through each failing branch below, so they all reach the one SDL_FreeWAV at the
    // end.
    std::shared_ptr<const MixedSound> sound;
    SDL_AudioCVT cvt;
    // Any WAV SDL reads (8-bit, float, ADPCM decoded): first to 16 bits at its own layout.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels,
                          spec.freq) < 0) {
        error = SDL_GetError();
    } else {
        std::vector<Uint8> buffer(static_cast<std::size_t>(length) *
                                  static_cast<std::size_t>(std::max(1, cvt.len_mult)));
        std::memcpy(buffer.data(), data, length);
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(length);
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
            error = SDL_GetError();
        } else {
            const std::size_t bytes = static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len);
            sound = Convert(reinterpret_cast<const std::int16_t*>(buffer.data()),
                            bytes / sizeof(std::int16_t), spec.channels, spec.freq, error);
        }
    }
    SDL_FreeWAV(data);
    return sound;
}

std::shared_ptr<const MixedSound> DecodeOgg(const std::string& path, std::string& error) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        error = "not an Ogg Vorbis file";
        return nullptr;
    }
    const vorbis_info* info = ov_info(&file, -1);
    // Copied now because `info` points into `file`, which ov_clear empties before these are used.
    const int channels = info ? info->channels : 0;
    const int rate = info ? static_cast<int>(info->rate) : 0;
    std::vector<std::int16_t> samples;
    char piece[8192];
    const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    for (;;) {
        int section = 0;
        // Asks for signed two-byte samples in the machine's byte order. The result is a count of
        // bytes, often less than the buffer holds: 4096 bytes are 2048 samples, or 1024 stereo
        // frames.
        const long got = ov_read(&file, piece, sizeof piece, bigEndian, 2, 1, &section);
        if (got == 0) break;
        if (got < 0) {
            if (got == OV_HOLE) continue;  // a gap in the stream: play on past it
            error = "damaged Ogg Vorbis data";
            // Leaves the loop rather than returning, so that ov_clear still closes the file; what
            // was decoded so far is then discarded.
            break;
        }
        const std::size_t at = samples.size();
        samples.resize(at + static_cast<std::size_t>(got) / sizeof(std::int16_t));
        std::memcpy(samples.data() + at, piece, static_cast<std::size_t>(got));
    }
    ov_clear(&file);
    if (!error.empty()) return nullptr;
    if (channels <= 0 || rate <= 0) {
        error = "no channels or rate";
        return nullptr;
    }
    return Convert(samples.data(), samples.size(), channels, rate, error);
}

}  // namespace

std::shared_ptr<const MixedSound> DecodeSoundFile(const std::string& path, std::string& error) {
    // Zeroed so that a missing or very short file cannot match; it goes on to DecodeWav, and SDL's
    // message becomes the reason.
    char magic[4] = {};
    std::ifstream(path, std::ios::binary).read(magic, sizeof magic);
    if (std::memcmp(magic, "OggS", 4) == 0) return DecodeOgg(path, error);
    return DecodeWav(path, error);
}

std::shared_ptr<const MixedSound> SoundOfSamples(const AudioClip& clip, std::string& error) {
    const int channels = std::max(1, clip.channels);
    std::vector<std::int16_t> pcm(clip.samples.size());
    std::transform(clip.samples.begin(), clip.samples.end(), pcm.begin(), [](float s) {
        // Infinities become silence too, not full scale. Scaling by 32767 keeps both ends within
        // 16 bits: -1 gives -32767 and 0.5 gives 16384.
        const float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
    });
    // Whole frames only: a stray sample at the end cannot be converted.
    pcm.resize(pcm.size() / static_cast<std::size_t>(channels) *
               static_cast<std::size_t>(channels));
    return Convert(pcm.data(), pcm.size(), channels, std::max(1, clip.frequency), error);
}

}  // namespace engine::sdl
