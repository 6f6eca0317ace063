/*
 * Checks an audio device that stands in while the real one is still opening. Opening supplies the
 * poll callback: it reports nothing for a set number of calls, then hands over a NullAudioDevice
 * or an error text. The tests play through LateAudioDevice, step it with Advance, and read the
 * handed-over device's history to see which voices were carried across.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/late_audio_device.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/log.h"

namespace engine {
namespace {

AudioClipPtr Beep(float seconds, const char* name) {
    return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 8000), 0.1f), 1,
                             8000);
}

// A device that opens after `frames` polls, as a sound card found on a worker thread does.
struct Opening {
    // Counts down with a post-decrement, so 3 gives three empty polls and the answer on the
    // fourth.
    int frames = 0;
    // Borrowed: ownership leaves with the unique_ptr returned by the poll.
    NullAudioDevice* opened = nullptr;  // the device once handed over
    std::string error;                  // non-empty: there is none

    LateAudioDevice::Poll Poll() {
        // Captures this, so the Opening must outlive the device that polls it; the tests declare
        // it first for that reason.
        return [this]() -> std::optional<LateAudioDevice::Opened> {
            if (frames-- > 0) return std::nullopt;
            if (!error.empty()) return LateAudioDevice::Opened{nullptr, error};
            auto device = std::make_unique<NullAudioDevice>();
            opened = device.get();
            return LateAudioDevice::Opened{std::move(device), {}};
        };
    }
};

TEST(AudioLateDevice, MusicStartedWhileOpeningPlaysOnTheDeviceOnceOpen) {
    Opening opening{3, nullptr, ""};
    LateAudioDevice late(opening.Poll());
    const int music = late.Play(Beep(0.5f, "music"), 0.8f, true);
    const int click = late.Play(Beep(0.01f, "click"), 1, false);  // over before the device opens
    const int stopped = late.Play(Beep(1, "stopped"), 1, false);
    late.Stop(stopped);
    ASSERT_NE(music, 0);
    EXPECT_TRUE(late.IsPlaying(music));
    EXPECT_TRUE(late.opening());
    // Four frames reach the fourth poll. They last about 0.067 s, longer than the 0.01 s click but
    // well within the 0.5 s music.
    for (int i = 0; i < 4; ++i) late.Advance(1.0f / 60);

    ASSERT_NE(opening.opened, nullptr);
    EXPECT_FALSE(late.opening());
    ASSERT_EQ(opening.opened->history().size(), 1u);  // the music alone is still sounding
    EXPECT_EQ(opening.opened->history()[0].clip, "music");
    EXPECT_TRUE(opening.opened->history()[0].loop);
    EXPECT_FLOAT_EQ(opening.opened->history()[0].volume, 0.8f);
    EXPECT_TRUE(late.IsPlaying(music));
    EXPECT_FALSE(late.IsPlaying(click));
    EXPECT_FALSE(late.IsPlaying(stopped));

    // The same voice id goes on working on the real device.
    late.SetVolume(music, 0.25f);
    EXPECT_EQ(opening.opened->voiceCount(), 1);
    late.Stop(music);
    EXPECT_FALSE(late.IsPlaying(music));
    EXPECT_EQ(opening.opened->voiceCount(), 0);

    const int later = late.Play(Beep(0.1f, "later"), 1, false);
    EXPECT_TRUE(late.IsPlaying(later));
    EXPECT_EQ(opening.opened->history().back().clip, "later");
    // 7/60 s is about 0.117 s, just past the 0.1 s clip.
    for (int i = 0; i < 7; ++i) late.Advance(1.0f / 60);
    EXPECT_FALSE(late.IsPlaying(later));
}

TEST(AudioLateDevice, NoDeviceLogsOnceAndKeepsSilentTime) {
    LogCapture log;
    Opening opening{1, nullptr, "no card"};
    LateAudioDevice late(opening.Poll());
    const int voice = late.Play(Beep(0.1f, "beep"), 1, false);
    late.Advance(1.0f / 60);
    late.Advance(1.0f / 60);
    EXPECT_FALSE(late.opening());
    EXPECT_EQ(late.device(), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[0].text, "audio: no sound device (no card); playing silently");
    // Silent, but a clip still lasts its length.
    EXPECT_TRUE(late.IsPlaying(voice));
    // With the two frames above this makes 7/60 s, past the 0.1 s clip. These five alone last
    // 0.083 s, so the time spent opening has to count too.
    for (int i = 0; i < 5; ++i) late.Advance(1.0f / 60);
    EXPECT_FALSE(late.IsPlaying(voice));
    // 0 is the id for no voice, as a null clip has nothing to play.
    EXPECT_EQ(late.Play(nullptr, 1, false), 0);
}

}  // namespace
}  // namespace engine
