/*
 * Tests AudioSource against the harness's recording audio device, then the clip length readers
 * against sound files built in memory. MakeSource puts a source on a new scene object; the tests
 * play it, step the harness and compare isPlaying, the device's history and its voice volumes. The
 * file tests need no engine: Wav and the hand-built Ogg pages give headers whose lengths can be
 * worked out on paper.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "support/engine_harness.h"

namespace engine {
namespace {

// Makes a mono clip at 8000 samples per second, so the sample count sets its length: 0.5 s is 4000
// samples.
AudioClipPtr Beep(float seconds, const char* name = "beep") {
    return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 8000), 0.1f), 1,
                             8000);
}

// The clip is set after AddComponent, when the source has already woken without one, so
// play-on-awake adds no entry to the history. Tests that count entries or rely on the first voice
// id depend on this.
AudioSource* MakeSource(EngineHarness& h, AudioClipPtr clip) {
    auto* source = h.scene().CreateObject("sound")->AddComponent<AudioSource>();
    source->clip = std::move(clip);
    return source;
}

TEST(AudioNull, IsPlayingTurnsFalseWhenTheClipLengthHasPassed) {
    EngineHarness h;
    AudioSource* source = MakeSource(h, Beep(0.5f));
    EXPECT_FLOAT_EQ(source->clip->length(), 0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // The 0.5 s clip spans 30 frames of 1/60 s: it still sounds after 29 (0.483 s) and is over
    // after one more.
    h.StepFrames(29);
    EXPECT_TRUE(source->isPlaying());
    h.StepFrames(1);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(h.audio().history().size(), 1u);
    EXPECT_EQ(h.audio().history()[0].clip, "beep");

    // Real time: a stopped game clock does not hold the sound back.
    Time::SetTimeScale(0);
    source->Play();
    h.Step(0.5f);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioNull, LoopsUntilStoppedAndOneShotsCountAsPlaying) {
    EngineHarness h;
    AudioSource* source = MakeSource(h, Beep(0.1f));
    source->loop = true;
    source->Play();
    // Ten times the clip's length, so without looping it would have ended long before.
    h.Step(1);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    source->loop = false;
    source->PlayOneShot(Beep(0.3f, "coin"), 0.5f);
    // The 0.3 s one-shot is still sounding at 0.2 s and over at 0.4 s, after the second step.
    h.Step(0.2f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(h.audio().history().back().clip, "coin");
    EXPECT_FLOAT_EQ(h.audio().history().back().volume, 0.5f);
    h.Step(0.2f);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioMixer, GroupAndSourceVolumesReachPlayingVoices) {
    EngineHarness h;
    AudioSource* source = MakeSource(h, Beep(5));
    source->outputAudioMixerGroup = std::make_shared<AudioMixerGroup>("Sfx", 0.5f);
    source->volume = 0.8f;
    source->Play();
    // Source volume times group volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(h.audio().history().back().volume, 0.4f);
    // The first voice on a fresh device has id 1, so nothing may be played before source->Play()
    // here.
    const int voice = 1;
    ASSERT_TRUE(h.audio().IsPlaying(voice));

    source->outputAudioMixerGroup->volume = 0.25f;
    // Volume changes reach a sounding voice when a frame runs, not at the assignment. Here 0.8 *
    // 0.25 = 0.2.
    h.StepFrames(1);
    EXPECT_FLOAT_EQ(h.audio().VolumeOf(voice), 0.2f);
    source->mute = true;
    h.StepFrames(1);
    EXPECT_FLOAT_EQ(h.audio().VolumeOf(voice), 0);
}

TEST(AudioSourceLife, PlayOnAwakeAndDeactivationStops) {
    EngineHarness h;
    AudioSource* source = nullptr;
    SceneObject* obj = nullptr;
    {
        // Holds back Awake until the block closes, so play-on-awake finds the clip already set.
        Scene::BuildScope scope(h.scene());
        obj = h.scene().CreateObject("engineLoop");
        source = obj->AddComponent<AudioSource>();
        source->clip = Beep(3);
    }
    EXPECT_TRUE(source->isPlaying());
    obj->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(h.audio().voiceCount(), 0);
    // With play-on-awake off, reactivation must not bring back the voice that deactivation
    // stopped.
    source->playOnAwake = false;
    obj->SetActive(true);
    EXPECT_FALSE(source->isPlaying());

    // Destroying the object silences it too.
    source->Play();
    Destroy(obj);
    // Destroy takes effect at the end of a frame, so one has to run. The clip lasts 3 s and could
    // not have ended by itself in that time.
    h.StepFrames(1);
    EXPECT_EQ(h.audio().voiceCount(), 0);
}

// Builds a PCM WAV file of silence with the given format and data size.
std::string Wav(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t dataBytes) {
    std::string b;
    // WAV numbers are little-endian, so the low byte goes first whatever the host's byte order.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(static_cast<char>(v & 0xff));
        b.push_back(static_cast<char>(v >> 8));
    };
    // Bytes per sample frame: 2 channels of 16 bits give 4.
    const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    b += "RIFF";
    u32(36 + dataBytes);
    b += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * align);
    u16(align);
    u16(bits);
    b += "LIST";  // a chunk to skip before the data
    // The odd size leaves out the pad byte, so a reader that skips just 3 bytes lands on the
    // padding and misses the data chunk.
    u32(3);
    b += "abc";
    b.push_back('\0');  // padded to even
    b += "data";
    u32(dataBytes);
    b.append(dataBytes, '\0');
    return b;
}

TEST(AudioClipFiles, LengthsFromHeadersAndRefusedPaths) {
    // 88200 data bytes at 22050 * 4 bytes per second make 1 s.
    EXPECT_FLOAT_EQ(AudioClip::LengthOfWav(Wav(22050, 2, 16, 22050 * 4)), 1.0f);
    EXPECT_FLOAT_EQ(AudioClip::LengthOfWav(Wav(8000, 1, 8, 4000)), 0.5f);
    std::string cut = Wav(8000, 1, 8, 8000);
    // The header still promises 8000 bytes, but 4000 remain, which is 0.5 s at one byte per
    // sample.
    cut.resize(cut.size() - 4000);  // a file cut short counts what it holds
    EXPECT_FLOAT_EQ(AudioClip::LengthOfWav(cut), 0.5f);
    // A negative length means the data could not be read as a WAV file, here because no chunks
    // follow the header.
    EXPECT_LT(AudioClip::LengthOfWav("RIFF....WAVE"), 0);
    EXPECT_LT(AudioClip::LengthOfWav("not a sound"), 0);

    std::string ogg = "OggS";
    // Fills the 27-byte page header; the identification packet starts right after it.
    ogg.append(23, '\0');
    ogg += std::string("\x01vorbis", 7);
    ogg.append(4, '\0');                    // version
    ogg.push_back(1);                       // channels
    // The explicit length keeps the zero bytes, which would otherwise end the literal.
    ogg += std::string("\x44\xac\0\0", 4);  // 44100
    ogg.append(8, '\0');
    std::string last = "OggS";
    last.append(2, '\0');
    // The last page's granule position counts the samples up to there: 88200 / 44100 = 2 s.
    last += std::string("\x88\x58\x01\0\0\0\0\0", 8);  // granule 88200
    last.append(13, '\0');
    EXPECT_FLOAT_EQ(AudioClip::LengthOfOgg(ogg + last), 2.0f);

    LogCapture log;
    for (const char* bad : {"../x", "/tmp/x.wav", "Sound/no_such_sound"}) {
        // Cleared for each path, so the count below belongs to that path alone.
        log.Clear();
        EXPECT_EQ(AudioClip::Load(bad), nullptr) << bad;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << bad;
    }
}

}  // namespace
}  // namespace engine
