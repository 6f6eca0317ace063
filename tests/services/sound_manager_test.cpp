/*
 * Follows sound cues from the static calls to pooled players and back, along with the two
 * long-running sounds, the engine loop and the background music. A cue borrows a player from a
 * pool of two and gives it back once its clip has ended, while the loop keeps its player until it
 * is stopped or the pool is emptied. Music has a player of its own outside the pool and is
 * silenced through its volume. The sound and music switches are stored in prefs. The last test
 * builds the real manager in place of the hand-made one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "services/sound_manager.h"
#include "services/sound_manager_view.h"
#include "toolkit/object_pooler.h"

namespace lumen {
namespace {

// Makes one pooled player. With playOnAwake off, a new copy stays silent until a cue is given to
// it.
engine::Prefab PlayerPrefab() {
    return engine::Prefab("SoundObject", [](engine::Transform* parent) {
        engine::SceneObject* obj = engine::CreateObject("SoundObject", parent);
        obj->AddComponent<engine::AudioSource>()->playOnAwake = false;
        obj->AddComponent<SoundObject>();
        return obj;
    });
}

class SoundManagerTest : public ::testing::Test {
  protected:
    SoundManagerTest() {
        audio_ = engine_.AddSystem(std::make_unique<engine::AudioSystem>());
        pooler_ = engine::CreateObject("ObjectPooler")->AddComponent<ObjectPooler>();
        // Two players are enough to overlap two cues and few enough for a test to use up the pool
        // with a third.
        pooler_->ItemsToPool = {ObjectPoolItem::Of<SoundObject>(PlayerPrefab(), 2)};
        sounds_ = engine::CreateObject("SoundManager")->AddComponent<SoundManager>(&prefs_);
        // Away from the origin, so a player left at its default position would be noticed.
        sounds_->transform()->SetPosition({3, 4, 0});
        auto effects = std::make_shared<engine::AudioMixerGroup>("Effects");
        // Clips and groups are looked up by the numeric value of the cue, so they must be added in
        // enum order, one of each per cue.
        for (int i = 0; i < kAudioTypesCount; ++i) {
            const std::string name(AudioTypesName(static_cast<AudioTypes>(i)));
            // A tenth of a second at 1 kHz: six frames of 1/60 s.
            sounds_->clips.Add(
                engine::AudioClip::Create(name, std::vector<float>(100, 0.f), 1, 1000));
            sounds_->groups.Add(effects);
        }
        // The tests expect a filled pool and music already playing, so the new components get
        // their first frame here.
        engine_.Tick();
    }

    // Lists the players now handed out, in pool order. The cast holds because SoundObject is the
    // only kind this pool is given. The pointers are borrowed and the pool keeps ownership.
    std::vector<SoundObject*> Out() const {
        std::vector<SoundObject*> out;
        for (const auto& copy : pooler_->PooledObjects)
            if (copy->isActive) out.push_back(static_cast<SoundObject*>(copy.get()));
        return out;
    }

    engine::Engine engine_;
    engine::LogCapture log_;
    engine::AudioSystem* audio_;
    engine::Prefs prefs_;
    ObjectPooler* pooler_;
    SoundManager* sounds_;
};

TEST_F(SoundManagerTest, SwitchesCountAsOnUntilStoredOff) {
    EXPECT_FALSE(SoundManager::IsSoundDisabled());
    EXPECT_FALSE(SoundManager::IsMusicDisabled());
    SoundManager::SetSoundDisabled(true);
    SoundManager::SetMusicDisabled(true);
    // The switch is stored as "on", the reverse of the argument: disabling writes 0 and enabling
    // writes 1. Reading with -1 as the default tells a stored 0 from no entry.
    EXPECT_EQ(prefs_.GetInt(SoundManager::SOUND_SETTING_KEY, -1), 0);
    EXPECT_EQ(prefs_.GetInt(SoundManager::MUSIC_SETTING_KEY, -1), 0);
    EXPECT_TRUE(SoundManager::IsSoundDisabled());
    SoundManager::SetSoundDisabled(false);
    EXPECT_EQ(prefs_.GetInt(SoundManager::SOUND_SETTING_KEY, -1), 1);
    EXPECT_FALSE(SoundManager::IsSoundDisabled());
}

TEST_F(SoundManagerTest, ACueReturnsItsPlayerTheFrameAfterItsClipEnds) {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    auto out = Out();
    ASSERT_EQ(out.size(), 1u);
    SoundObject* player = out[0];
    EXPECT_EQ(player->Clip()->name, "MenuButtonDown");
    EXPECT_EQ(player->transform()->position().x, 3.0f);  // at the sound manager
    EXPECT_FLOAT_EQ(player->volume(), 1.0f);
    EXPECT_FALSE(player->source()->loop);

    // Holds whether the clip was playing before the latest tick. If it had already stopped then,
    // that tick must have returned the player, so entering the loop again with false is a failure.
    // The limit of 60 frames keeps a player that never returns from hanging the test.
    bool wasPlaying = true;
    int frames = 0;
    while (player->isActive && frames < 60) {
        ASSERT_TRUE(wasPlaying) << "still handed out a frame after its clip ended";
        wasPlaying = player->source()->isPlaying();
        engine_.Tick(1.0f / 60);
        ++frames;
    }
    EXPECT_FALSE(player->isActive);
    // The last tick began with the clip already over, so the player was not taken back while still
    // sounding.
    EXPECT_FALSE(wasPlaying);
    EXPECT_GE(frames, 6);  // never before the clip's 0.1 s have passed
    // Six frames cover the 0.1 s clip, and up to two more are allowed for noticing the end and
    // returning the player.
    EXPECT_LE(frames, 8);
    EXPECT_EQ(player->transform()->parent(), pooler_->transform());
}

TEST_F(SoundManagerTest, CuesInOneFrameUseSeparatePlayersAndSkipWhenNoneIsFree) {
    SoundManager::PlaySound(AudioTypes::Tick);
    SoundManager::PlaySound(AudioTypes::Tock);
    auto out = Out();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NE(out[0], out[1]);
    EXPECT_EQ(out[0]->Clip()->name, "Tick");
    EXPECT_EQ(out[1]->Clip()->name, "Tock");
    // The third cue is dropped. It does not take over a busy player, as the unchanged clip of the
    // second one shows.
    SoundManager::PlaySound(AudioTypes::GemBonus);  // the pool of two is exhausted
    EXPECT_EQ(Out().size(), 2u);
    EXPECT_EQ(out[1]->Clip()->name, "Tock");
}

TEST_F(SoundManagerTest, NothingPlaysWithSoundOff) {
    SoundManager::SetSoundDisabled(true);
    SoundManager::PlaySound(AudioTypes::Explosion);
    SoundManager::PlayRunCarSound();
    EXPECT_TRUE(Out().empty());
    // The engine loop is not started silently either: no player is held for it.
    EXPECT_FALSE(SoundManager::carRunObject);
}

TEST_F(SoundManagerTest, TheEngineLoopIsNeverOrphaned) {
    SoundManager::PlayRunCarSound();
    SoundObject* first = SoundManager::carRunObject.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->source()->loop);
    EXPECT_EQ(first->Clip()->name, "AT_CAR01");
    // Half a second, five times the clip's length. A player that did not loop would have been
    // returned by then.
    for (int i = 0; i < 30; ++i) engine_.Tick(1.0f / 60);  // loops past the clip's length
    EXPECT_TRUE(first->isActive);
    EXPECT_TRUE(first->source()->isPlaying());

    SoundManager::PlayRunCarSound();  // a second start stops the first loop
    // One active player, and it is the one the manager holds: a loop left running from the first
    // start would count as a second.
    ASSERT_EQ(Out().size(), 1u);
    EXPECT_EQ(Out()[0], SoundManager::carRunObject.get());

    SoundManager::RePlayRunCarSound();
    EXPECT_TRUE(SoundManager::carRunObject->source()->isPlaying());

    // Switched off mid-run: the stop still ends the loop and returns its player.
    SoundManager::SetSoundDisabled(true);
    // Taken before the stop, which clears carRunObject, so the player can still be examined
    // afterwards.
    SoundObject* loop = SoundManager::carRunObject.get();
    SoundManager::StopRunCarSound();
    EXPECT_FALSE(SoundManager::carRunObject);
    EXPECT_FALSE(loop->isActive);
    EXPECT_FALSE(loop->source()->isPlaying());
    EXPECT_TRUE(Out().empty());

    // Emptying the pool takes the loop back and the manager lets go of it.
    SoundManager::SetSoundDisabled(false);
    SoundManager::PlayRunCarSound();
    ObjectPooler::CallAllPooledObjects(true);
    EXPECT_FALSE(SoundManager::carRunObject);
    SoundManager::PlaySound(AudioTypes::Tick);
    // The cue may be given the very player the loop had used. If the manager still held on to it,
    // the stop below would cut off this unrelated sound.
    SoundObject* cue = Out().at(0);
    SoundManager::StopRunCarSound();  // nothing to stop: the cue plays on
    EXPECT_TRUE(cue->isActive);
    EXPECT_TRUE(cue->source()->isPlaying());
}

TEST_F(SoundManagerTest, BackgroundMusicFollowsTheSwitchAndTheRun) {
    SoundObject* music = SoundManager::musicObject.get();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->Clip()->name, "BGMusic");
    EXPECT_TRUE(music->source()->loop);
    EXPECT_TRUE(music->source()->isPlaying());
    // The volume comes from the manager's constant; the later checks against 0.1 fix its value as
    // well.
    EXPECT_FLOAT_EQ(music->volume(), SoundManager::kMusicVolume);
    EXPECT_TRUE(Out().empty());  // not a pooled player

    // Pausing is checked by its effect on the volume, which drops to 0 and comes back on resume.
    SoundManager::PauseMusic();
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    SoundManager::ResumeMusic();
    EXPECT_FLOAT_EQ(music->volume(), 0.1f);

    SoundManager::SetMusicDisabled(true);
    // The switch is followed by a refresh, which brings the playing music in line with the stored
    // setting.
    SoundManager::RefreshMusic();
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    // Resuming after a run must not override the switch: with music off the volume stays at 0.
    SoundManager::ResumeMusic();
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    SoundManager::SetMusicDisabled(false);
    SoundManager::RefreshMusic();
    EXPECT_FLOAT_EQ(music->volume(), 0.1f);

    // Emptying the pool leaves the music alone.
    ObjectPooler::CallAllPooledObjects(true);
    EXPECT_TRUE(music->source()->isPlaying());
}

}  // namespace
}  // namespace lumen

namespace lumen {
namespace {

TEST(SoundManagerBuildTest, LoadsEveryCueAndGivesThePoolItsPlayers) {
    engine::Engine engine;
    engine.AddSystem(std::make_unique<engine::AudioSystem>());
    // Capturing starts before the build, so errors logged while clips load count in the final
    // check.
    engine::LogCapture log;
    engine::Prefs prefs;
    // The pool has to exist before the build, which gives it the players to copy.
    auto* pooler = engine::CreateObject("ObjectPooler")->AddComponent<ObjectPooler>();
    SoundManager* sounds = BuildSoundManager(&prefs);
    ASSERT_EQ(sounds->clips.Count(), static_cast<size_t>(kAudioTypesCount));
    ASSERT_EQ(sounds->groups.Count(), static_cast<size_t>(kAudioTypesCount));
    for (int i = 0; i < kAudioTypesCount; ++i) {
        const auto& clip = sounds->clips[i];
        // Asserted before the clip is used below, so a missing one stops the test with the cue's
        // name instead of a null access.
        ASSERT_NE(clip, nullptr) << AudioTypesName(static_cast<AudioTypes>(i));
        EXPECT_GT(clip->length(), 0.0f) << clip->name;
    }
    EXPECT_EQ(sounds->groups[static_cast<int>(AudioTypes::BGMusic)]->name, "Music");
    // The pool is checked, and the cue played, only after a frame has run and the pool has had the
    // chance to make its copies.
    engine.Tick();
    EXPECT_GT(pooler->PooledObjects.size(), 0u);
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace lumen
