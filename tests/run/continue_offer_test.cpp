// The continue offer after a first failure: its ring, its buttons and the video.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "run_ui_fixture.h"

namespace lumen::test {
namespace {

class ContinueTest : public RunUiFixture {
  protected:
    static constexpr const char* kWatch = "Canvas/ContinuePanel/root/showAdButton";
    static constexpr const char* kDecline = "Canvas/ContinuePanel/root/noThanksButton";

    // A crash on the first segment while a video is ready opens the offer.
    void CrashWithVideoReady() {
        SetVideoReady(true);
        StartRunFromGarage();
        GoLive();
        scene().isStart = false;
        scene().Fail();
        ASSERT_TRUE(offer().sceneObject()->activeSelf());
        // isRelive marks the offer as used, so a second failure in this run goes straight to the
        // failure panel.
        ASSERT_TRUE(scene().isRelive);
    }
    // Judged by the canvas group, since full alpha and blocked raycasts are what the player meets
    // as an open panel.
    bool Open() { return offer().cg()->alpha == 1 && offer().cg()->blocksRaycasts; }
    bool RunFailedForGood() { return !scene().hasInit && overlay().sceneObject()->activeSelf(); }
    float Ring() { return offer().countdownRing->fillAmount; }
    // Counts requests, not videos that finished, which is how a press ignored by the panel is told
    // from an accepted one.
    int VideosAsked() {
        const auto& calls = game.fakes().ads.calls;
        return static_cast<int>(std::count(calls.begin(), calls.end(), "ShowRewardedVideo"));
    }
};

TEST_F(ContinueTest, DoingNothingFailsTheRunAfterEightSecondsWithTheDeclineShownFromTwoAndAHalf) {
    CrashWithVideoReady();
    EXPECT_TRUE(Open());
    // The ring empties evenly over 8 s, and one frame of 1/60 s is already gone.
    EXPECT_FLOAT_EQ(Ring(), 1 - 1.0f / 60 / 8);
    game.Step(2.4f);
    EXPECT_FALSE(Shown(kDecline));
    game.Step(0.15f);
    EXPECT_TRUE(Shown(kDecline));
    EXPECT_TRUE(offer().noThanksButton->interactable);
    EXPECT_NEAR(Ring(), 1 - 2.55f / 8, 0.01f);

    game.Step(5.3f);  // 7.85 s
    EXPECT_TRUE(Open());
    EXPECT_FALSE(RunFailedForGood());
    // 8.05 s in all, just past the limit.
    game.Step(0.2f);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(offer().cg()->interactable);
    EXPECT_TRUE(RunFailedForGood());  // the offer is used up: straight to the failure panel
    EXPECT_EQ(DesignEvents("Relive:Skip"), 1);
}

TEST_F(ContinueTest, DecliningFailsTheRunOnTheNextFrame) {
    CrashWithVideoReady();
    game.Step(3.0f);
    ASSERT_TRUE(game.Click(kDecline));
    game.StepFrames(1);
    EXPECT_TRUE(RunFailedForGood());
    EXPECT_EQ(DesignEvents("Relive:Skip"), 1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(ContinueTest, AWatchedVideoReplaysTheSameSegmentWithItsTimeAndPassengersRestored) {
    ShapeLevel(2, 3, 2);
    SetVideoReady(true);
    StartRunFromGarage();
    GoLive();
    DeliverAll();  // segment 1 cleared, segment 2 is played
    GoLive();
    // Both counts are moved off their starting values, and two seconds are run off the clock, so
    // that the replay has something to restore.
    scene().topNPC = 1;
    scene().homeNPC = 1;
    game.Step(2.0f);
    scene().isStart = false;
    scene().Fail();
    ASSERT_TRUE(offer().sceneObject()->activeSelf());

    // Half of the 8 s is used up. The 6 s of video after the click would pass the limit if the
    // ring kept running.
    game.Step(4.0f);
    ASSERT_TRUE(game.Click(kWatch));
    EXPECT_EQ(DesignEvents("Relive:AdClick"), 1);
    // The ring and the clock stand still while the video plays, however long it takes.
    game.Step(6.0f);
    EXPECT_NEAR(Ring(), 0.5f, 0.01f);
    EXPECT_TRUE(Open());
    game.fakes().ads.FireRewarded();
    game.fakes().ads.FireRewardedClosed();
    game.StepFrames(3);

    EXPECT_FALSE(Open());
    EXPECT_EQ(DesignEvents("Relive:AdEnd"), 1);
    EXPECT_EQ(DesignEvents("Relive:Skip"), 0);
    EXPECT_TRUE(scene().hasInit);
    // smallLevelIdx counts from 1, so 2 is smalllevel[1], the segment that was failed and not the
    // first one.
    EXPECT_EQ(scene().smallLevelIdx, 2);
    EXPECT_EQ(scene().topNPC, level().npc);
    EXPECT_EQ(scene().homeNPC, 0);
    EXPECT_EQ(hud().totalTime, smallLevel(level().smalllevel[1]).time);
    EXPECT_TRUE(man().IsCountingDown());
    GoLive();
    EXPECT_FALSE(overlay().sceneObject()->activeSelf());
}

TEST_F(ContinueTest, AVideoClosedEarlyResumesTheRingWhereItStood) {
    CrashWithVideoReady();
    game.Step(4.0f);
    ASSERT_TRUE(game.Click(kWatch));
    game.Step(2.0f);
    game.fakes().ads.FireRewardedClosed();  // no reward: the answer false comes a second later
    ASSERT_TRUE(StepUntil([this] { return !offer().isAdInProgress; }, 1.5f));
    EXPECT_NEAR(Ring(), 0.5f, 0.01f);
    // With 4 s already counted, 3.8 s leads to about 7.8 and the next 0.3 past 8. A ring started
    // afresh would still be open then.
    game.Step(3.8f);
    EXPECT_TRUE(Open());
    game.Step(0.3f);
    EXPECT_TRUE(RunFailedForGood());
}

TEST_F(ContinueTest, ButtonsAreIgnoredWhileAVideoShowsAndDeclineAfterAGrantChangesNothing) {
    CrashWithVideoReady();
    game.Step(3.0f);
    ASSERT_TRUE(game.Click(kWatch));
    ASSERT_EQ(VideosAsked(), 1);
    // Another video is made ready, so a lack of one cannot be the reason the second press is
    // ignored.
    SetVideoReady(true);
    offer().ContinueButtonPressed();
    offer().NoThanksButtonPressed();
    game.Step(0.5f);
    EXPECT_EQ(VideosAsked(), 1);
    EXPECT_TRUE(Open());

    game.fakes().ads.FireRewarded();
    game.fakes().ads.FireRewardedClosed();
    ASSERT_TRUE(StepUntil([this] { return offer().willContinue(); }, 0.5f));
    // The reward has set willContinue(), and from then on the decline neither logs a skip nor
    // fails the run.
    offer().NoThanksButtonPressed();
    game.StepFrames(2);
    EXPECT_EQ(DesignEvents("Relive:Skip"), 0);
    EXPECT_TRUE(scene().hasInit);
    EXPECT_TRUE(man().IsCountingDown());
}

}  // namespace
}  // namespace lumen::test
