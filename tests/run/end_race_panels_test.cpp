// The end-of-run overlay and its two reward panels.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/lan_text.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "run/celebration.h"
#include "run_ui_fixture.h"
#include "toolkit/helper_format.h"

namespace lumen::test {
namespace {

// The fixture plays real runs to reach the panels, then reads rewards and balances live from the
// game. Tests that compare gold exactly call HoldIncome() around the first reading, because income
// would otherwise add to the balance while time is stepped.
class EndRaceTest : public RunUiFixture {
  protected:
    RaceCompletedPanelHandler& completed() { return *overlay().raceCompletedPanel; }
    RaceFailedPanelHandler& failed() { return *overlay().raceFailedPanel; }
    BigInteger Rate() { return data().GetHangUpRate(); }
    BigInteger Gold() { return data().userData.gold; }
    int Diamonds() { return data().userData.diamond; }

    // Plays the current level to its end: every segment delivered, or a failure on the
    // first segment once `segmentsDone` have been delivered.
    void FinishRun() {
        StartRunFromGarage();
        // GoLive() comes before each DeliverAll(); the delivery of the last segment completes the
        // run.
        for (size_t i = 0; i < level().smalllevel.size(); ++i) {
            GoLive();
            DeliverAll();
        }
    }
    // segmentsDone has to stay below the level's segment count, or the run completes before it can
    // fail.
    void FailRun(int segmentsDone = 0) {
        StartRunFromGarage();
        for (int i = 0; i < segmentsDone; ++i) {
            GoLive();
            DeliverAll();
        }
        GoLive();
        // Without this flag a ready video would bring up the continue offer in place of the
        // failure panel.
        scene().isRelive = true;  // the continue offer is used up
        scene().Fail();
    }
    // The video's reward and close arrive; the answer comes on the next frame.
    void WatchVideo() {
        game.fakes().ads.FireRewarded();
        game.fakes().ads.FireRewardedClosed();
        game.StepFrames(2);
    }
    float ScaleOf(engine::Transform* button) { return button->localScale().x; }
};

TEST_F(EndRaceTest, CompletedRunFadesInAdvancesTheLevelAndSavesItAtOnce) {
    ASSERT_EQ(data().userData.curLvId, 1);
    FinishRun();
    engine::CanvasGroup* group = overlay().cg();
    // 0.1 s is about half of the 0.2 s fade, so the alpha is checked loosely in the middle; 0.25 s
    // is past its end.
    game.Step(0.1f);
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 0.8f);
    game.Step(0.15f);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_TRUE(Shown("Canvas/EndRacePanel/RaceCompletedPanel"));
    // The level moves on before any reward button is pressed, so leaving from the panel does not
    // lose it.
    EXPECT_EQ(data().userData.curLvId, 2);

    // The rewards of the level just completed.
    const Level* one = data().GetLevelByID(1);
    // Compared with level 1, fetched by id, since curLvId already points at the next level.
    EXPECT_EQ(completed().diamond, one->diamond);
    EXPECT_EQ(completed().gold, Rate() * BigInteger(one->goldX));
    EXPECT_EQ(completed().diamondText->text, "+" + std::to_string(one->diamond));
    EXPECT_EQ(completed().goldText->text, "+" + Helper::FormatDecimal(completed().gold));
    EXPECT_EQ(completed().buffText->text, "Level bonus: income +0%");
    EXPECT_FALSE(completed().buffText->sceneObject()->activeSelf());  // no "+0%" line shown
    EXPECT_EQ(DesignEvents("HighLevel2"), 1);

    // Closed on the reward panel: the level still counts, the reward is not paid.
    const BigInteger gold = Gold();
    game.Restart();
    EXPECT_EQ(data().userData.curLvId, 2);
    // An upper bound instead of equality: up to ten seconds of income is allowed to come in around
    // the restart.
    EXPECT_LE(data().userData.gold, gold + data().GetHangUpRate() * BigInteger(10));
}

TEST_F(EndRaceTest, CompletedPanelShowsTheLevelBonusOnlyWhenThereIsOne) {
    // Changed before the run, because the panel shows the bonus of the level just completed.
    level().buff = 20;
    FinishRun();
    game.Step(0.3f);
    EXPECT_EQ(completed().buffText->text, "Level bonus: income +20%");
    EXPECT_TRUE(completed().buffText->sceneObject()->activeInHierarchy());
}

TEST_F(EndRaceTest, CompletedPanelNamesTheLevelAndCheersOnceThenClearsItsConfetti) {
    data().userData.curLvId = 4;
    FinishRun();
    game.Step(0.3f);  // the fade and the panel's opening
    // The level played was 4; curLvId has moved on by now, and the title must not follow it.
    EXPECT_EQ(completed().levelText->text, "Level 4");
    Celebration& cheer = *completed().celebration;
    ASSERT_TRUE(cheer.playing());
    ASSERT_FALSE(cheer.confetti.empty());
    ASSERT_EQ(cheer.puffs.size(), 2u);
    // The burst spreads the pieces apart and every one is on show.
    game.Step(0.2f);
    // Both extremes start at 0, so the checks below need at least one piece beyond 60 on each
    // side.
    float left = 0, right = 0;
    for (const Celebration::Piece& piece : cheer.confetti) {
        ASSERT_TRUE(piece.image->sceneObject()->activeInHierarchy());
        const float x = piece.image->sceneObject()->transform()->AsRect()->anchoredPosition().x;
        left = std::min(left, x);
        right = std::max(right, x);
    }
    EXPECT_LT(left, -60);
    EXPECT_GT(right, 60);
    // Together with the 0.2 s above and the part of the opening already played, this passes
    // kLength.
    game.Step(Celebration::kLength - 0.2f);
    EXPECT_FALSE(cheer.playing());
    for (const Celebration::Piece& piece : cheer.confetti)
        EXPECT_FALSE(piece.image->sceneObject()->activeSelf());
    for (const auto& puff : cheer.puffs) EXPECT_FALSE(puff->sceneObject()->activeSelf());
}

TEST_F(EndRaceTest, CompletedPanelShowsThePlainButtonLaterExceptOnTheFirstLevel) {
    for (int levelId : {1, 2}) {
        SCOPED_TRACE(levelId);
        data().userData.curLvId = levelId;
        // One segment keeps each run short. The loop collects at the end of a pass because the
        // next run starts from the garage.
        ShapeLevel(1, 3, 2);
        FinishRun();
        game.Step(0.2f + 2.0f / 60);  // the fade
        ASSERT_TRUE(completed().sceneObject()->activeSelf());
        game.Step(0.25f);
        EXPECT_FLOAT_EQ(ScaleOf(completed().rewardX3Button), 1);
        // Level 1 shows both buttons together. On level 2 the plain one is still at scale 0 here
        // and full size 1.9 s later.
        EXPECT_FLOAT_EQ(ScaleOf(completed().rewardButton), levelId == 1 ? 1 : 0);
        game.Step(1.9f);
        EXPECT_FLOAT_EQ(ScaleOf(completed().rewardButton), 1);
        completed().OnRewardButtonClick();
        // Lets the fly-in finish, so no payment runs into the next pass.
        game.Step(1.1f);
    }
}

TEST_F(EndRaceTest, PlainCollectPaysOnceThroughTheFlyInAndReturnsToTheGarage) {
    FinishRun();
    game.Step(2.5f);
    HoldIncome();
    const BigInteger gold = Gold();
    const int diamonds = Diamonds();
    // Copied before the click, so that the expected sum cannot change with the panel.
    const BigInteger reward = completed().gold;
    const std::string button = "Canvas/EndRacePanel/RaceCompletedPanel/root/rewardButton";
    EXPECT_TRUE(game.Click(button));
    EXPECT_FALSE(Shown(button));  // nothing left for a second quick press
    EXPECT_TRUE(garage().sceneObject()->activeSelf());
    EXPECT_FALSE(hud().sceneObject()->activeSelf());
    EXPECT_TRUE(scene().repeatList.empty());
    // The overlay closes without a fade: alpha is 0 by the time the click returns.
    EXPECT_EQ(overlay().cg()->alpha, 0);
    EXPECT_FALSE(overlay().cg()->blocksRaycasts);
    EXPECT_FALSE(completed().sceneObject()->activeSelf());
    EXPECT_EQ(Gold(), gold);  // the fly-in pays, a second later
    game.Step(1.1f);
    EXPECT_EQ(Gold(), gold + reward);
    EXPECT_EQ(Diamonds(), diamonds + completed().diamond);
    EXPECT_EQ(DesignEvents("RaceEndComlete:Normal"), 1);
}

TEST_F(EndRaceTest, TripleWaitsForAWatchedVideoAndAFailedOneLeavesThePanelUsable) {
    SetVideoReady(true);
    FinishRun();
    game.Step(2.5f);
    EXPECT_TRUE(
        completed().rewardX3Button->sceneObject()->GetComponent<engine::Button>()->interactable);

    // A video that cannot be shown: the panel stays, both buttons work again.
    completed().OnRewardX3ButtonClick();
    game.fakes().ads.FireRewardedShowFailed("no fill");
    game.StepFrames(2);
    // hasClick is what blocks further presses; a failed video has to clear it or neither button
    // would work again.
    EXPECT_FALSE(completed().hasClick);
    EXPECT_TRUE(completed().sceneObject()->activeSelf());

    SetVideoReady(true);
    HoldIncome();
    const BigInteger gold = Gold();
    const int diamonds = Diamonds();
    completed().OnRewardX3ButtonClick();
    // Were this press accepted, the plain reward would be paid and the Normal event below would
    // count 1.
    completed().OnRewardButtonClick();  // ignored while the video is handled
    EXPECT_TRUE(completed().sceneObject()->activeSelf());
    WatchVideo();
    EXPECT_FALSE(completed().sceneObject()->activeSelf());
    EXPECT_TRUE(garage().sceneObject()->activeSelf());
    game.Step(1.1f);
    EXPECT_EQ(Gold(), gold + completed().gold * BigInteger(3));
    EXPECT_EQ(Diamonds(), diamonds + 3 * completed().diamond);
    EXPECT_EQ(DesignEvents("RaceEndComlete:X3Reward"), 1);
    EXPECT_EQ(DesignEvents("RaceEndComlete:Normal"), 0);
}

TEST_F(EndRaceTest, ConsolationGoldDropsTheRemainderBeforeTheProgressAndPaysAtLeastOneSecond) {
    struct Case {
        long long rate;
        int goldX;
        float progress;
        long long gold;
    };
    for (Case c : {Case{1000, 60, 0.5f, 30000},    // 1000 x 60 / 100 x 50
                   Case{7, 60, 0.5f, 200},         // 420 / 100 = 4, x 50 (not 210)
                   Case{1000, 60, 0.289f, 16800},  // 28 percent, truncated
                   Case{1000, 60, 0.0f, 1000},     // at least one second of income
                   Case{0, 60, 0.5f, 0}}) {
        SCOPED_TRACE(c.rate);
        // rate x goldX / 100 comes first and loses its remainder, then the progress in whole
        // percent multiplies it: 1000 x 60 / 100 = 600, and 0.289 gives 28, so 16800. The result
        // does not fall below one second of income, which at rate 0 is 0.
        EXPECT_EQ(RaceFailedPanelHandler::ConsolationGold(c.rate, c.goldX, c.progress),
                  BigInteger(c.gold));
    }
}

TEST_F(EndRaceTest, FailedRunPaysItsShareOfTheLevelAndKeepsTheLevel) {
    ShapeLevel(4, 3, 2);
    FailRun(2);
    EXPECT_FLOAT_EQ(hud().levelProgress, 0.5f);  // two of four segments delivered
    game.Step(0.3f);
    ASSERT_TRUE(failed().sceneObject()->activeSelf());
    // Same order of steps as ConsolationGold(): dividing before the factor 50, the progress in
    // percent, drops the remainder first.
    const BigInteger share = Rate() * BigInteger(level().goldX) / BigInteger(100) * BigInteger(50);
    EXPECT_EQ(failed().gold, std::max(share, Rate()));
    EXPECT_EQ(failed().goldText->text, "+" + Helper::FormatDecimal(failed().gold));
    game.Step(0.25f);
    EXPECT_FLOAT_EQ(ScaleOf(failed().rewardX3Button), 1);
    // About half a second after the failure just the triple button is up; the plain one is
    // inactive, not merely scaled to 0.
    EXPECT_FLOAT_EQ(ScaleOf(failed().rewardButton), 0);
    EXPECT_FALSE(failed().rewardButton->sceneObject()->activeSelf()) << "no speck of it shows";
    game.Step(2.0f);
    EXPECT_FLOAT_EQ(ScaleOf(failed().rewardButton), 1);
    EXPECT_TRUE(failed().rewardButton->sceneObject()->activeSelf());

    HoldIncome();
    const BigInteger gold = Gold();
    failed().OnRewardButtonClick();
    EXPECT_TRUE(garage().sceneObject()->activeSelf());
    game.Step(1.1f);
    EXPECT_EQ(Gold(), gold + failed().gold);
    EXPECT_EQ(data().userData.curLvId, 1);
}

TEST_F(EndRaceTest, FailedPanelSaysWhyAndHowManyPassengersCameHome) {
    for (bool crashed : {true, false}) {
        SCOPED_TRACE(crashed ? "crashed" : "time's up");
        ShapeLevel(4, 3, 2);
        StartRunFromGarage();
        for (int i = 0; i < 2; ++i) {
            GoLive();
            DeliverAll();
        }
        GoLive();
        scene().homeNPC = 1;  // one of the third segment's three is home
        scene().isRelive = true;
        // The one thing that differs between the passes, so the panel's reason has to come from
        // it. It goes before Fail().
        hud().ShowFailBanner(crashed);
        scene().Fail();
        game.Step(0.3f);
        ASSERT_TRUE(failed().sceneObject()->activeSelf());
        EXPECT_EQ(failed().reasonText->text,
                  data().GetLanByKey(crashed ? "lan.crashed" : "lan.timeUp"));
        // Two segments of 3 and one passenger of the third make 7; four segments of 3 make 12.
        EXPECT_EQ(failed().deliveredText->text, LanFormat("lan.deliveredOf", "7/12"));
        EXPECT_FALSE(hud().failBanner->activeSelf()) << "the panel takes over from the banner";
        game.Step(2.5f);
        // Collecting returns to the garage, where the next pass starts.
        failed().OnRewardButtonClick();
        game.Step(1.5f);
    }
}

TEST_F(EndRaceTest, RetryStartsTheSameLevelAgainOrOpensTheFuelStation) {
    ShapeLevel(2, 3, 2);
    FailRun(1);
    game.Step(0.3f);
    ASSERT_TRUE(failed().sceneObject()->activeSelf());
    // Read after the first run was paid for, so the difference is the cost of the retry alone.
    const int gas = data().userData.gas;
    const BigInteger gold = Gold();
    HoldIncome();
    ASSERT_TRUE(game.Click("Canvas/EndRacePanel/RaceFailedPanel/root/retryBtn"));
    EXPECT_FALSE(failed().sceneObject()->activeSelf());
    // smallLevelIdx 1 is the first segment: the retry does not resume at the segment that failed,
    // which was the second.
    ASSERT_TRUE(StepUntil([this] { return scene().hasInit && scene().smallLevelIdx == 1; }, 3));
    EXPECT_EQ(data().userData.curLvId, 1);
    EXPECT_EQ(data().userData.gas, gas - data().baseConfig.useGas);
    EXPECT_EQ(Gold(), gold + failed().gold) << "the plain reward is paid on the way";

    // Out of fuel, Retry lands in the garage with the fuel station open.
    GoLive();
    scene().isRelive = true;
    // Emptied after the run has started, so that it is the retry that lacks fuel.
    data().userData.gas = 0;
    scene().Fail();
    game.Step(0.3f);
    ASSERT_TRUE(game.Click("Canvas/EndRacePanel/RaceFailedPanel/root/retryBtn"));
    game.Step(0.5f);
    EXPECT_TRUE(game.IsShown("Canvas/GasExchangePanel"));
    EXPECT_TRUE(garage().sceneObject()->activeSelf());
    EXPECT_FALSE(scene().hasInit);
}

TEST_F(EndRaceTest, FailedPanelPaysOnceWhenThePlainButtonIsTakenWhileTheVideoIsAnswered) {
    FailRun();
    SetVideoReady(true);
    game.Step(2.5f);
    HoldIncome();
    const BigInteger gold = Gold();
    // The plain press lands between the close and the late reward. It settles the panel, so the
    // reward that follows adds neither gold nor an event.
    failed().OnRewardX3ButtonClick();
    // The video closes; before its late reward arrives the player takes the plain reward.
    game.fakes().ads.FireRewardedClosed();
    game.StepFrames(2);
    failed().OnRewardButtonClick();
    game.fakes().ads.FireRewarded();
    game.Step(1.2f);
    EXPECT_EQ(Gold(), gold + failed().gold);
    EXPECT_EQ(DesignEvents("RaceEndFail:X3Reward"), 0);

    // With the video watched before any press, it pays three times.
    FailRun();
    SetVideoReady(true);
    game.Step(2.5f);
    // Income is held anew for this run, before the balance it is compared with is read.
    HoldIncome();
    const BigInteger before = Gold();
    failed().OnRewardX3ButtonClick();
    WatchVideo();
    EXPECT_FALSE(failed().sceneObject()->activeSelf());
    game.Step(1.1f);
    EXPECT_EQ(Gold(), before + failed().gold * BigInteger(3));
}

}  // namespace
}  // namespace lumen::test
