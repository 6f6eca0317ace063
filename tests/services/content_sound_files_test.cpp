// The shipped sound files: one clip for every cue of the sound list, readable by the engine,
// and the two loops (engine hum, music) joining end to start without a click.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/audio/audio_clip.h"
#include "services/sound_manager.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Pcm {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::string data;  // the sample bytes
};

// The "fmt " and "data" chunks of a RIFF WAVE file; channels stays 0 when either is missing.
Pcm ReadPcm(const std::string& b) {
    Pcm pcm;
    auto u16 = [&](std::size_t at) {
        return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
    };
    auto u32 = [&](std::size_t at) {
        return std::uint32_t(u16(at)) | std::uint32_t(u16(at + 2)) << 16;
    };
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return pcm;
    int channels = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const std::size_t size = u32(at + 4);
        if (id == "fmt " && at + 24 <= b.size()) {
            channels = u16(at + 10);
            pcm.rate = static_cast<int>(u32(at + 12));
            pcm.bits = u16(at + 22);
        } else if (id == "data") {
            pcm.data = b.substr(at + 8, size);
        }
        at += 8 + size + (size & 1);
    }
    if (!pcm.data.empty()) pcm.channels = channels;
    return pcm;
}

double Sample(const Pcm& pcm, std::size_t i) {
    std::int16_t v;
    std::memcpy(&v, pcm.data.data() + 2 * i, 2);
    return v / 32768.0;
}

fs::path ClipFile(AudioTypes cue) {
    return fs::path(LUMEN_ASSETS_DIR) / "Sound" / (std::string(AudioTypesName(cue)) + ".wav");
}

TEST(ShippedSounds, EveryCueHasAClipTheEngineReads) {
    for (int i = 0; i < kAudioTypesCount; ++i) {
        const auto cue = static_cast<AudioTypes>(i);
        const fs::path file = ClipFile(cue);
        SCOPED_TRACE(file.string());
        ASSERT_FALSE(AudioTypesName(cue).empty());
        ASSERT_TRUE(fs::is_regular_file(file));
        const std::string bytes = ReadFile(file);
        const Pcm pcm = ReadPcm(bytes);
        EXPECT_EQ(pcm.channels, 1);
        EXPECT_EQ(pcm.bits, 16);
        EXPECT_EQ(pcm.rate, 22050);
        EXPECT_GT(engine::AudioClip::LengthOfWav(bytes), 0.02f);
        // A one-shot keeps a pooled player busy until it ends: keep them short.
        if (cue != AudioTypes::BGMusic && cue != AudioTypes::AT_CAR01) {
            EXPECT_LT(engine::AudioClip::LengthOfWav(bytes), 3.0f);
        }
    }
}

TEST(ShippedSounds, LoopsJoinEndToStartWithoutAJump) {
    for (AudioTypes cue : {AudioTypes::AT_CAR01, AudioTypes::BGMusic}) {
        SCOPED_TRACE(std::string(AudioTypesName(cue)));
        const Pcm pcm = ReadPcm(ReadFile(ClipFile(cue)));
        const std::size_t n = pcm.data.size() / 2;
        ASSERT_GT(n, 22050u) << "a loop of at least a second";
        // The step across the seam is no larger than the loop's own largest step.
        double largest = 0;
        for (std::size_t i = 1; i < n; ++i) {
            largest = std::max(largest, std::abs(Sample(pcm, i) - Sample(pcm, i - 1)));
        }
        EXPECT_LE(std::abs(Sample(pcm, 0) - Sample(pcm, n - 1)), largest);
    }
}

}  // namespace
}  // namespace lumen
