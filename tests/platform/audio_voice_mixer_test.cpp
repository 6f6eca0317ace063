#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/voice_mixer.h"

namespace engine {
namespace {

std::shared_ptr<const MixedSound> Sound(std::vector<std::int16_t> samples) {
    return std::make_shared<const MixedSound>(std::move(samples));
}

std::vector<std::int16_t> Mix(VoiceMixer& mixer, std::size_t frames) {
    std::vector<std::int16_t> out(frames, 123);  // not silence: every sample must be written
    mixer.MixInto(out.data(), out.size());
    return out;
}

TEST(VoiceMixer, SumsVoicesAtTheirVolumesAndClipsOnceAtTheEnd) {
    VoiceMixer mixer;
    EXPECT_EQ(Mix(mixer, 3), (std::vector<std::int16_t>{0, 0, 0}));  // nothing playing

    ASSERT_NE(mixer.Start(Sound({1000, -1000, 30000, 30000}), 1.0f, false), 0);
    ASSERT_NE(mixer.Start(Sound({1000, 1000, 30000, -30000}), 0.5f, false), 0);
    ASSERT_NE(mixer.Start(Sound({0, 0, 30000, -30000}), 0.5f, false), 0);
    // 1000 + 500; -1000 + 500; over the top: clipped, not wrapped; +30000 - 15000 - 15000.
    EXPECT_EQ(Mix(mixer, 4), (std::vector<std::int16_t>{1500, -500, 32767, 0}));
}

TEST(VoiceMixer, AOneShotEndsWhereItsSoundDoesAndALoopWrapsAround) {
    VoiceMixer mixer;
    const int once = mixer.Start(Sound({100, 200, 300}), 1.0f, false);
    const int loop = mixer.Start(Sound({1, 2}), 1.0f, true);
    // Across two calls, so a voice's place carries over from one callback to the next.
    EXPECT_EQ(Mix(mixer, 2), (std::vector<std::int16_t>{101, 202}));
    EXPECT_TRUE(mixer.IsPlaying(once));
    EXPECT_EQ(Mix(mixer, 3), (std::vector<std::int16_t>{301, 2, 1}));
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(loop));
    // A long call: the loop comes round more than once within one piece of the mix.
    const auto out = Mix(mixer, 600);
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], i % 2 == 0 ? 2 : 1) << i;
}

TEST(VoiceMixer, VolumeStopAndTheLimitOfVoices) {
    VoiceMixer mixer;
    const int voice = mixer.Start(Sound({1000, 1000, 1000}), 1.0f, true);
    mixer.SetVolume(voice, 0.25f);
    EXPECT_EQ(Mix(mixer, 1)[0], 250);
    mixer.SetVolume(voice, 7.0f);  // out of range: full volume, no louder
    EXPECT_EQ(Mix(mixer, 1)[0], 1000);
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(Mix(mixer, 1)[0], 0);

    EXPECT_EQ(mixer.Start(nullptr, 1, false), 0);
    EXPECT_EQ(mixer.Start(Sound({}), 1, false), 0);
    EXPECT_FALSE(mixer.IsPlaying(0));

    // The stopped voice's place is free again; past the limit a new sound is refused and
    // nothing playing is cut off for it.
    std::vector<int> voices;
    for (int i = 0; i < VoiceMixer::kVoices + 3; ++i)
        voices.push_back(mixer.Start(Sound({1}), 1.0f, true));
    EXPECT_EQ(std::count(voices.begin(), voices.end(), 0), 3);
    for (int i = 0; i < VoiceMixer::kVoices; ++i) EXPECT_TRUE(mixer.IsPlaying(voices[i]));
    mixer.ReleaseEnded();
    EXPECT_TRUE(mixer.IsPlaying(voices.front()));
    EXPECT_EQ(Mix(mixer, 1)[0], VoiceMixer::kVoices);
}

}  // namespace
}  // namespace engine
