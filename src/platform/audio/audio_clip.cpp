/*
 * Makes clips and works out how long they last. Load turns a resource path into a file clip and
 * measures it with LengthOfWav or LengthOfOgg, chosen by the extension found; Create measures
 * samples already in memory. The two readers assemble little-endian numbers through the Le helpers
 * and answer -1 for what they cannot read, which Load turns into length 0. File clips keep the
 * default channels and frequency, whatever their header says.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>

#include "platform/core/assets_folder.h"
#include "platform/core/log.h"
#include "platform/core/resource_path.h"
#include "platform/store/files.h"

namespace engine {

namespace {

// The caller must ensure that at + 4 is within `b`. Bytes go through unsigned char so that values
// from 0x80 up are not sign-extended: 44 AC 00 00 gives 68 + 172 * 256 = 44100.
uint32_t Le32(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}

uint16_t Le16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                 (static_cast<unsigned char>(b[at + 1]) << 8));
}

uint64_t Le64(std::string_view b, size_t at) {
    uint64_t v = 0;
    for (size_t i = 0; i < 8; ++i)
        v |= static_cast<uint64_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}

}  // namespace

// Walks the chunks after the 12-byte header; "fmt " has to come before "data". With rate 44100, 4
// bytes per frame and 88200 data bytes, the result is 22050 / 44100 = 0.5 seconds.
float AudioClip::LengthOfWav(std::string_view b) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return -1;
    uint32_t rate = 0, blockAlign = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        const uint32_t size = Le32(b, at + 4);
        const size_t body = at + 8;
        if (id == "fmt " && body + 16 <= b.size()) {
            rate = Le32(b, body + 4);
            blockAlign = Le16(b, body + 12);
        } else if (id == "data") {
            if (rate == 0 || blockAlign == 0) return -1;
            // A data size past the end of the file (a stream cut short) counts what is there.
            const uint64_t bytes = std::min<uint64_t>(size, b.size() - body);
            return static_cast<float>(static_cast<double>(bytes / blockAlign) / rate);
        }
        // Chunks are padded to an even length, so a size of 5 moves on by 6 bytes; without this
        // the next id would be read one byte off.
        at = body + size + (size & 1);
    }
    return -1;
}

float AudioClip::LengthOfOgg(std::string_view b) {
    // The Vorbis identification header in the first page gives the rate; the granule
    // position of the last page gives the number of samples.
    const size_t id = b.find("\x01vorbis");
    // The npos test must precede id + 16, which would wrap around for npos. The rate sits 12 bytes
    // after the marker's start and takes 4, hence 16.
    if (b.size() < 27 || b.substr(0, 4) != "OggS" || id == std::string_view::npos ||
        id + 16 > b.size())
        return -1;
    const uint32_t rate = Le32(b, id + 12);
    const size_t last = b.rfind("OggS");
    if (rate == 0 || last == std::string_view::npos || last + 14 > b.size()) return -1;
    // The granule position is the 8 bytes at offset 6 of a page, which is why 14 bytes were
    // required above. 96000 samples at 48000 give 2 seconds.
    const uint64_t samples = Le64(b, last + 6);
    return static_cast<float>(static_cast<double>(samples) / rate);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    if (!IsSafeResourcePath(path)) {
        Log::Error("Audio clip path refused: '" + std::string(path) + "'");
        return nullptr;
    }
    std::string stem(path);
    // "Sound/coin.ogg" becomes "Sound/coin", so a given extension does not choose the file: the
    // search below tries .wav first.
    for (std::string_view ext : {".wav", ".ogg"})
        if (stem.size() > ext.size() && stem.ends_with(ext)) stem.resize(stem.size() - ext.size());
    const std::filesystem::path& root = AssetsFolder();
    for (std::string_view ext : {".wav", ".ogg"}) {
        const std::filesystem::path file = root / (stem + std::string(ext));
        if (!Files::IsFile(file)) continue;
        auto clip = std::make_shared<AudioClip>();
        clip->name = std::filesystem::path(stem).filename().string();
        clip->file = file.string();
        const auto bytes = Files::ReadText(file);
        const float length =
            bytes ? (ext == ".wav" ? LengthOfWav(*bytes) : LengthOfOgg(*bytes)) : -1;
        if (length < 0)
            Log::Warning("Audio clip '" + stem + "': cannot read its length from " + clip->file);
        clip->length_ = std::max(0.0f, length);
        return clip;
    }
    Log::Error("Audio clip not found: '" + stem + "'");
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                             int channels, int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    // At least 1 each, so neither division below can be by zero. 88200 samples in 2 channels at
    // 44100 are 44100 frames, or 1 second.
    clip->channels = std::max(1, channels);
    clip->frequency = std::max(1, frequency);
    clip->samples = std::move(samples);
    const size_t frames = clip->samples.size() / static_cast<size_t>(clip->channels);
    clip->length_ = static_cast<float>(static_cast<double>(frames) / clip->frequency);
    return clip;
}

}  // namespace engine
