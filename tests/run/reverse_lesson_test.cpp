// The first run's lesson and the run's pause, played on the real scene from a new record.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "rescue_fixture.h"
#include "run/end_race_panel.h"
#include "run/game_panel.h"
#include "run/reverse_lesson.h"
#include "run/run_pause.h"
#include "run/tutorial.h"

namespace lumen::test {
namespace {

// Both taps in this suite's helpers and tests land on this one point, so the tests differ in when
// the finger lifts and not in where.
constexpr float kRoadX = 360, kRoadY = 560;

class ReverseLessonTest : public RunFixture {
  protected:
    ReverseLesson& lesson() { return *engine::FindObjectOfType<ReverseLesson>(); }
    GamePanel& hud() { return *UIManager::Instance()->gamePanel; }
    // Each check guards the next: the overlay may not exist yet, and its release part may be
    // unset, and both cases read as no prompt. Active in the hierarchy is asked for, so an overlay
    // under a hidden parent also counts as not shown.
    bool PromptShown() {
        Tutorial* overlay = UIManager::Instance()->tutorial.get();
        return overlay && overlay->sceneObject()->activeInHierarchy() && overlay->release &&
               overlay->release->activeInHierarchy();
    }
    bool Ended() { return UIManager::Instance()->endRacePanel->sceneObject()->activeInHierarchy(); }
    // An ASSERT returns from this helper alone, so after a failed start the calling test still
    // runs its next lines.
    void StartFromGarage() {
        ASSERT_TRUE(game.Click("Canvas/MainPanel/startBtn"));
        ASSERT_TRUE(StepUntil([this] { return scene().hasInit && scene().isStart; }, 8));
    }
};

TEST_F(ReverseLessonTest, AHandsOffNewPlayerIsStoppedAtTheFirstCrossingAndNeverFailed) {
    ASSERT_EQ(data().userData.curLvId, 1);
    StartFromGarage();
    ASSERT_TRUE(StepUntil([this] { return PromptShown(); }, 30)) << "no crossing came";
    game.Step(0.5f);  // the road has slowed to a stop
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // Both readings are taken after the stop, so they can be compared exactly later; taken while
    // the road was slowing they would still have changed.
    const float timeLeft = hud().totalTime;
    const float carY = car().transform()->localPosition().y;

    // Two minutes with no input. A clock or car that crept even slightly would break the exact
    // comparisons below.
    game.Step(120);
    EXPECT_TRUE(PromptShown());
    EXPECT_TRUE(scene().isStart);
    EXPECT_FALSE(Ended());
    EXPECT_FLOAT_EQ(hud().totalTime, timeLeft);
    EXPECT_FLOAT_EQ(car().transform()->localPosition().y, carY);
    EXPECT_FALSE(lesson().learned());

    // The release turns the car back and the run goes on at full speed.
    const bool up = car().b2t;
    game.Tap(kRoadX, kRoadY);
    game.StepFrames(2);
    EXPECT_NE(car().b2t, up);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    game.Step(0.1f);
    EXPECT_LT(hud().totalTime, timeLeft);
    EXPECT_NE(car().transform()->localPosition().y, carY);
    EXPECT_FALSE(lesson().learned()) << "a prompted release is not one on the player's own";
}

TEST_F(ReverseLessonTest, APlayerWhoReleasesWhenPromptedClearsLevelOne) {
    StartFromGarage();
    int releases = 0;
    // A person reads the prompt for a moment before lifting the finger.
    const bool cleared = StepUntil(
        [&] {
            // The prompt is already up while the road slows down, so the tap waits for a time
            // scale of 0 as well. Each stop is then answered by one tap.
            if (PromptShown() && engine::Time::timeScale() == 0) {
                game.Step(0.4f);
                game.Tap(kRoadX, kRoadY);
                ++releases;
            }
            // Success is read from the record: the current level moves from 1 to 2 once level one
            // is cleared.
            return data().userData.curLvId == 2;
        },
        240);
    EXPECT_TRUE(cleared) << "releases " << releases << " time left " << hud().totalTime
                         << " segment " << scene().smallLevelIdx << " home " << scene().homeNPC;
    EXPECT_GT(releases, 0);
    EXPECT_FALSE(Ended() && data().userData.curLvId == 1) << "failed";
}

TEST_F(ReverseLessonTest, AReversalOnTheirOwnIsStoredAndEndsTheLesson) {
    StartFromGarage();
    // With a prompt on screen the tap below would count as an answer to it and the lesson would
    // stay unlearned.
    ASSERT_FALSE(PromptShown());
    game.Tap(kRoadX, kRoadY);
    game.StepFrames(2);
    EXPECT_TRUE(lesson().learned());
    EXPECT_EQ(game.prefs().GetInt(ReverseLesson::kLearnedKey), 1);

    // Kept across a restart of the game: the next level-1 run has no prompt.
    game.Restart();
    // At most 600 frames are spent on the splash, so a splash that stays up fails the test further
    // on instead of hanging it.
    for (int i = 0; i < 600 && SplashShown(); ++i) game.StepFrames(1);
    ASSERT_EQ(data().userData.curLvId, 1);
    StartFromGarage();
    // The count is taken once the run is live, so only prompts during the next twenty seconds can
    // change it.
    const int prompts = lesson().prompts();
    game.Step(20);
    EXPECT_EQ(lesson().prompts(), prompts);
}

TEST_F(ReverseLessonTest, LaterLevelsNeverPrompt) {
    data().userData.curLvId = 2;
    man().InitScene();
    StartFromGarage();
    // The wait ends early on a prompt or at the end of the run. Its result is ignored, because
    // thirty quiet seconds are a good outcome too.
    StepUntil([this] { return PromptShown() || !scene().isStart; }, 30);
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(lesson().prompts(), 0);
}

TEST_F(ReverseLessonTest, TheRunStandsStillWhileTheWindowIsInTheBackground) {
    // The lesson is stored as learned first, since a prompt would also stop the clock and hide
    // what the pause does.
    game.prefs().SetInt(ReverseLesson::kLearnedKey, 1);
    level().smalllevel.resize(1);
    ShapeLevel(1, 3, 1, 0);  // an empty road: nothing ends the run but the clock
    StartFromGarage();
    game.Step(1);
    const float timeLeft = hud().totalTime;
    const float carY = car().transform()->localPosition().y;

    game.engine().SetPaused(true);
    game.Step(60);
    EXPECT_FLOAT_EQ(hud().totalTime, timeLeft);
    EXPECT_NEAR(car().transform()->localPosition().y, carY, 0.05f) << "at most the frame it took";
    EXPECT_TRUE(scene().isStart);
    EXPECT_FALSE(Ended());

    game.engine().SetPaused(false);
    game.Step(1);
    // One second after the return the clock is down by one second, so the sixty seconds in the
    // background are not charged late.
    EXPECT_NEAR(hud().totalTime, timeLeft - 1, 0.05f);
    EXPECT_NE(car().transform()->localPosition().y, carY);
}

}  // namespace
}  // namespace lumen::test
