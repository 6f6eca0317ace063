// The boost, offline and fuel-exchange panels as a player uses them: what each way of paying
// costs and gives, through the fly-in where gold is paid, and the record as stored.

#include <gtest/gtest.h>

#include <algorithm>

#include "garage/garage_widgets.h"
#include "garage_world.h"

namespace lumen::test {
namespace {

using engine::BigInteger;

// `Shown` answers false for a path that finds nothing, so a wrong path would satisfy the checks
// that a panel has gone; the checks that it is up are what prove the path.
constexpr const char* kSpeed = "Canvas/SpeedX2Panel";
constexpr const char* kOffline = "Canvas/OfflinePanel";
constexpr const char* kExchange = "Canvas/GasExchangePanel";

// Reads the last child of the tip layer, and gives an empty string when no tip is up, so a missing
// tip fails the comparison instead of stopping the test on a bad child index.
std::string TipText(GarageWorld& w) {
    engine::Transform* tips = w.ui->topTips->transform();
    if (tips->childCount() == 0) return {};
    return tips->GetChild(tips->childCount() - 1)
        ->Find("Text")
        ->sceneObject()
        ->GetComponent<engine::Text>()
        ->text;
}

struct BoostCase {
    const char* name;
    int endFromNow;  // speedX2EndTime - now; a boost that ran out is not cleared yet
    int expectedLeft;
};

TEST(SpeedX2, DiamondsAddToARunningBoostAndStartAFreshOneAfterItRanOut) {
    int d = 0;
    {
        // The probe gets a scope of its own because one world has to be gone before the next is
        // built; the cases below need `d` before their worlds exist.
        GarageWorld probe;
        probe.Load();
        d = probe.base().diamondSpeedX2;
    }
    // A running boost is extended from its end: 100 s left gives 100 + d. One that ended a second
    // ago counts from now, so it gives d, not d - 1.
    const BoostCase cases[] = {
        {"100 s left", 100, 100 + d},
        {"ran out 1 s ago", -1, d},
        {"none", 0, d},
    };
    for (const BoostCase& c : cases) {
        SCOPED_TRACE(c.name);
        GarageWorld w;
        w.Load();
        const int cost = w.base().speex2Cost;
        w.record().diamond = cost + 3;
        ASSERT_TRUE(w.harness.Click("Canvas/MainPanel/top/speedX2Btn"));
        EXPECT_TRUE(w.Shown(kSpeed));
        EXPECT_EQ(w.ui->speedX2Panel->diamondSText->text, LanFormat("lan.speed60", d));
        // Set right before the payment with no frame between, since the garage zeroes a lapsed end
        // time as it runs, and the second case would turn into the third.
        w.record().speedX2EndTime = c.endFromNow == 0 ? 0 : w.now() + c.endFromNow;
        w.ui->speedX2Panel->OnClickDiamond();
        EXPECT_EQ(w.record().speedX2EndTime - w.now(), c.expectedLeft);
        EXPECT_EQ(w.record().diamond, 3);
        EXPECT_EQ(w.record().totalUseDiamond, cost);
        EXPECT_EQ(w.Stored().speedX2EndTime, w.record().speedX2EndTime);
        EXPECT_EQ(w.Stored().diamond, 3);
        w.harness.Step(0.35f);
        EXPECT_FALSE(w.Shown(kSpeed));
    }
}

TEST(SpeedX2, TooFewDiamondsShowTheTipAndSpendNothing) {
    GarageWorld w;
    w.Load();
    // One diamond short is the edge of the refusal. The button still takes the press, unlike the
    // offline panel's diamond button, and answers with a tip.
    w.record().diamond = w.base().speex2Cost - 1;
    w.ui->speedX2Panel->Show();
    ASSERT_TRUE(w.harness.Click("Canvas/SpeedX2Panel/root/diamondBtn"));
    EXPECT_EQ(TipText(w), w.data->GetLanByKey("lan.nomoreDiamond"));
    w.harness.Step(0.5f);
    EXPECT_TRUE(w.Shown(kSpeed));
    EXPECT_EQ(w.record().diamond, w.base().speex2Cost - 1);
    EXPECT_EQ(w.record().speedX2EndTime, 0);
}

TEST(SpeedX2, AWatchedVideoGivesTheShorterBoostAndTheButtonFollowsTheAds) {
    GarageWorld w;
    w.Load();
    w.ui->speedX2Panel->Show();
    w.harness.StepFrames(1);
    engine::Button* video = w.ButtonAt("Canvas/SpeedX2Panel/root/rewardAdBtn");
    EXPECT_FALSE(video->interactable);
    w.VideoReady();
    EXPECT_TRUE(video->interactable);
    EXPECT_GT(engine::Tween::Count(video->sceneObject()), 0);  // it pulses

    ASSERT_TRUE(w.harness.Click("Canvas/SpeedX2Panel/root/rewardAdBtn"));
    EXPECT_EQ(w.mediation.Count("ShowRewardedVideo"), 1);
    // Putting the video on the screen gives nothing yet; the boost waits for the mediation's
    // reward and close events that follow.
    EXPECT_EQ(w.record().speedX2EndTime, 0);
    w.WatchVideoToTheEnd();
    EXPECT_EQ(w.record().speedX2EndTime - w.now(), w.base().adSpeedX2);
    EXPECT_EQ(w.Stored().speedX2EndTime, w.record().speedX2EndTime);
    w.harness.Step(0.35f);
    EXPECT_FALSE(w.Shown(kSpeed));
}

// The offline panel offering `amount`, with `diamonds` to spend.
class Offline : public ::testing::Test {
  protected:
    void Open(const BigInteger& amount, int diamonds) {
        if (!w.data->init) w.Load();
        w.record().diamond = diamonds;
        w.ui->offlinePanel->Show(amount);
        w.harness.StepFrames(1);
        // Taken after the offer is up and before any claim, so the tests can compare against this
        // plus the payment.
        gold = w.record().gold;
    }
    GarageWorld w;
    BigInteger gold;
};

TEST_F(Offline, ClosingWithoutAVideoPaysThePlainAmountThroughTheFlyIn) {
    Open(1234, 0);
    EXPECT_EQ(w.TextAt("Canvas/OfflinePanel/root/amount/goldText")->text, "+1 234");
    EXPECT_FALSE(w.ButtonAt("Canvas/OfflinePanel/root/diamondBtn")->interactable);
    ASSERT_TRUE(w.harness.Click("Canvas/OfflinePanel/root/claimBtn"));
    // Credited and saved at the claim; the icons only show it.
    EXPECT_EQ(w.Stored().gold, gold + 1234);
    // Outlasts the fly-in of about a second. Had its landing credited the amount again, the gold
    // would be up by 2468.
    w.harness.Step(1.05f);
    EXPECT_EQ(w.record().gold, gold + 1234);
    EXPECT_EQ(w.Stored().gold, gold + 1234);
    EXPECT_FALSE(w.Shown(kOffline));
}

TEST_F(Offline, ClosingWithAVideoReadyPaysThePlainAmountAndLeavesAtOnce) {
    Open(500, 0);
    w.VideoReady();
    ASSERT_TRUE(w.harness.Click("Canvas/OfflinePanel/root/closeBtn"));
    // No step comes between the click and this check: with a video ready the panel goes without
    // shrinking away first.
    EXPECT_FALSE(w.Shown(kOffline));
    w.harness.Step(1.05f);
    EXPECT_EQ(w.record().gold, gold + 500);
}

TEST_F(Offline, AWatchedVideoPaysTwiceOnceEvenIfItsAnswerComesTwice) {
    Open(700, 0);
    w.VideoReady();
    ASSERT_TRUE(w.harness.Click("Canvas/OfflinePanel/root/rewardAdBtn"));
    w.WatchVideoToTheEnd();
    w.ui->offlinePanel->OnVideoWatched(true);  // a late second answer
    w.harness.Step(1.05f);
    // Twice 700; a second answer that paid as well would make it 2800.
    EXPECT_EQ(w.record().gold, gold + 1400);
    w.harness.Step(1);
    EXPECT_FALSE(w.Shown(kOffline));
}

TEST_F(Offline, TheDiamondButtonPaysTwiceForTheOfflineCost) {
    w.Load();
    const int cost = w.base().offlineCost;
    Open(900, cost + 2);
    ASSERT_TRUE(w.ButtonAt("Canvas/OfflinePanel/root/diamondBtn")->interactable);
    EXPECT_EQ(w.ui->offlinePanel->diamondText->text, std::to_string(cost));
    ASSERT_TRUE(w.harness.Click("Canvas/OfflinePanel/root/diamondBtn"));
    EXPECT_EQ(w.record().diamond, 2);
    EXPECT_EQ(w.record().totalUseDiamond, cost);
    EXPECT_EQ(w.Stored().diamond, 2);
    w.harness.Step(1.05f);
    EXPECT_EQ(w.record().gold, gold + 1800);
    EXPECT_FALSE(w.Shown(kOffline));
}

TEST_F(Offline, AReturnFromAPauseWithTheOfferOpenAddsTheNewTimeAway) {
    w.Load();
    UserData& u = w.record();
    u.guideStep = 3;
    const int minimum = w.base().offlineTimeMin;
    u.offlineTime = w.now() - minimum;
    w.garage->DealOfflineTime();
    const BigInteger rate = w.data->GetHangUpRate();
    ASSERT_TRUE(w.Shown(kOffline));
    EXPECT_EQ(w.ui->offlinePanel->offlineGold, rate * minimum);

    w.engine().SetPaused(true);
    // The clock moves on while no frame runs. With a minimum of 300 s, say, the first offer covers
    // 300 s and this adds 600, so the open offer grows to 900 s instead of being replaced by the
    // newer 600.
    w.engine().clock().Advance(2.0 * minimum);
    w.engine().SetPaused(false);
    EXPECT_EQ(w.ui->offlinePanel->offlineGold, rate * (3 * minimum));
    gold = u.gold;
    ASSERT_TRUE(w.harness.Click("Canvas/OfflinePanel/root/claimBtn"));
    w.harness.Step(1.05f);
    EXPECT_EQ(u.gold, gold + rate * (3 * minimum));
}

TEST_F(Offline, QuittingWithTheOfferOpenCreditsThePlainAmount) {
    Open(4321, 0);
    // Nothing is clicked: quitting by itself settles the open offer, at the plain amount, and
    // saves it.
    w.engine().Quit();
    EXPECT_EQ(w.record().gold, gold + 4321);
    EXPECT_EQ(w.Stored().gold, gold + 4321);
}

TEST_F(Offline, QuittingAfterTakingTheOfferDoesNotPayItAgain) {
    Open(4321, 0);
    ASSERT_TRUE(w.harness.Click("Canvas/OfflinePanel/root/claimBtn"));
    w.engine().Quit();  // the fly-in still owed credits its own amount
    // Paying both the offer and the fly-in would store 8642 more.
    EXPECT_EQ(w.Stored().gold, gold + 4321);
}

TEST(GasExchange, StepsChangeTheAmountAndMinusNeverGoesBelowOneStep) {
    GarageWorld w;
    w.Load();
    const Base& base = w.base();
    w.record().diamond = 2 * base.diamond2Gas;
    ASSERT_TRUE(w.harness.Click("Canvas/MainPanel/top/gasPill/plusBtn"));
    GasExchangePanel* panel = w.ui->gasExchangePanel.get();
    EXPECT_TRUE(w.Shown(kExchange));
    EXPECT_EQ(panel->exchangeCount, 1);

    ASSERT_TRUE(w.harness.Click("Canvas/GasExchangePanel/root/amount/minusBtn"));
    EXPECT_EQ(panel->exchangeCount, 1);
    // The two names read crosswise: `diamond2Gas` is the diamonds one step costs, `gas2Diamond`
    // the fuel it gives.
    EXPECT_EQ(panel->diamond, base.diamond2Gas);
    EXPECT_EQ(panel->gas, base.gas2Diamond);

    ASSERT_TRUE(w.harness.Click("Canvas/GasExchangePanel/root/amount/addBtn"));
    EXPECT_EQ(panel->gasText->text, std::to_string(2 * base.gas2Diamond));
    EXPECT_EQ(panel->diamondText->color, engine::Color::white());
    EXPECT_TRUE(panel->BtnExchange->interactable);

    // The amount may be stepped past what the player can pay; what stops the purchase is the
    // exchange button, which goes dead.
    ASSERT_TRUE(w.harness.Click("Canvas/GasExchangePanel/root/amount/addBtn"));
    EXPECT_EQ(panel->exchangeCount, 3);
    EXPECT_EQ(panel->diamondText->text, std::to_string(3 * base.diamond2Gas));
    EXPECT_NE(panel->diamondText->color, engine::Color::white());  // too few diamonds
    EXPECT_FALSE(panel->BtnExchange->interactable);
}

TEST(GasExchange, AnExchangeMayFillPastTheMaximumAndStopsTheRefill) {
    GarageWorld w;
    w.Load();
    const Base& base = w.base();
    w.record().gas = base.gasMax - 1;
    w.record().diamond = base.diamond2Gas + 4;
    w.harness.Step(1);  // the refill is under way
    // Without a running timer here, the zeros expected after the exchange would prove nothing.
    ASSERT_NE(w.record().gasEndTime, 0);
    w.ui->gasExchangePanel->Show();
    ASSERT_TRUE(w.harness.Click("Canvas/GasExchangePanel/root/BtnExchange"));
    EXPECT_FALSE(w.Shown(kExchange));
    EXPECT_EQ(w.record().gas, base.gasMax - 1 + base.gas2Diamond);
    EXPECT_EQ(w.record().diamond, 4);
    EXPECT_EQ(w.record().totalUseDiamond, base.diamond2Gas);
    // With the tank at or over the maximum there is nothing left to refill, so both times are
    // cleared along with the payment.
    EXPECT_EQ(w.record().gasEndTime, 0);
    EXPECT_EQ(w.record().gasAddTime, 0);
    EXPECT_EQ(w.Stored().gas, base.gasMax - 1 + base.gas2Diamond);
    const auto ids = w.analytics.DesignIds();
    EXPECT_NE(std::find(ids.begin(), ids.end(), "ExChange:1"), ids.end());

    // The following frames must neither start the timer again nor cut the extra fuel back to the
    // maximum.
    w.harness.Step(2);
    EXPECT_EQ(w.record().gasEndTime, 0);
    EXPECT_EQ(w.record().gas, base.gasMax - 1 + base.gas2Diamond);
}

}  // namespace
}  // namespace lumen::test
