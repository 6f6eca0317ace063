// The flying gift across the garage and its offer: the crossing, the tap, the late close
// button, the prize drawn and paid once through the fly-in.

#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "reward_game.h"
#include "rewards/fly_gift.h"
#include "rewards/fly_gift_panel.h"

namespace lumen::test {
namespace {

constexpr const char* kGift = "Canvas/MainPanel/FlyGift/root";
constexpr const char* kOffer = "Canvas/FlyGiftPanel";
constexpr const char* kVideo = "Canvas/FlyGiftPanel/root/videoRewardBtn";
constexpr const char* kClose = "Canvas/FlyGiftPanel/root/closeBtn";

struct PrizeCase {
    float multiple;
    long long rate;
    long long gold;
};

// The table number is cut to whole hundredths before the rate is applied: 0.555 counts as 55
// hundredths, so a rate of 1000 pays 550 and not 555. The cut must still allow for float error:
// 1.05f lies just under 1.05, and plain truncation would make it 104 hundredths instead of 105.
TEST(FlyGiftPanel, TheGoldPrizeTakesTheWholeHundredthsOfTheTableNumber) {
    const PrizeCase cases[] = {
        {60, 25, 1500},      {0.555f, 1000, 550},  {1.05f, 100, 105},  // 1.05f * 100 < 105
        {0.333f, 1000, 330}, {2.675f, 1000, 2670}, {0, 1000, 0},
        {-3, 1000, 0},  // never a negative prize
    };
    for (const PrizeCase& c : cases) {
        SCOPED_TRACE(c.multiple);
        EXPECT_EQ(FlyGiftPanel::GoldPrize(c.rate, c.multiple), engine::BigInteger(c.gold));
    }
}

// Launches the garage's next gift by running its timer out.
void Launch(RewardGame& g) {
    // Puts the timer 0.2 s short of its end, so the half-second step is sure to pass it. The
    // ASSERT below ends just this helper, not the test that called it.
    g.ui().mainPanel->flyTime = static_cast<float>(g.base().flyDurTime1) - 0.2f;
    g.Step(0.5f);
    ASSERT_TRUE(g.ui().mainPanel->showFlyGift);
}

TEST(FlyGift, AnUntouchedGiftCrossesTheGarageAndLeavesTheTimerRunningAgain) {
    RewardGame g;
    Launch(g);
    ASSERT_TRUE(g.Shown(kGift));
    engine::Transform* gift = g.At(kGift)->transform();
    EXPECT_GT(gift->localPosition().x, 550);
    const float crossing = g.base().flyGiftMoveTime;
    g.Step(crossing / 2);
    // Halfway through the crossing the gift is near x = 0. The 40 units of slack take up any
    // flying it did within Launch's own step.
    EXPECT_NEAR(gift->localPosition().x, 0, 40);
    EXPECT_NEAR(gift->localPosition().y, FlyGift::kHeight, 1e-3);
    g.Step(crossing / 2 + 0.2f);
    EXPECT_FALSE(g.Shown(kGift));
    EXPECT_FALSE(g.ui().mainPanel->showFlyGift);
    EXPECT_LT(g.ui().mainPanel->flyTime, 1);  // counting towards the next one
}

TEST(FlyGift, TheOfferClosesOnlyAfterThreeSecondsAndItsCloseButtonDoesNotComeBack) {
    RewardGame g;
    Launch(g);
    g.Step(1);
    ASSERT_TRUE(g.Click(kGift));
    EXPECT_FALSE(g.Shown(kGift));
    EXPECT_TRUE(g.Shown(kOffer));
    EXPECT_TRUE(g.Shown(kVideo));
    // This step and the 0.3 s one after it bracket the three seconds: no button at 2.8 s, a button
    // that takes the click at 3.1 s.
    g.Step(2.8f);
    EXPECT_FALSE(g.Shown(kClose));
    EXPECT_TRUE(g.ui().mainPanel->showFlyGift);  // the garage's timer waits for the offer
    g.Step(0.3f);
    ASSERT_TRUE(g.Click(kClose));
    // The garage's timer is let go at the click, while the box is still closing.
    EXPECT_FALSE(g.ui().mainPanel->showFlyGift);
    EXPECT_FALSE(g.Shown(kClose));
    EXPECT_FALSE(g.Shown(kVideo));
    // The closing box is still there at 0.8 s and gone at 1.1 s. The button's delay has long run
    // out by then, so it must be kept hidden on purpose.
    g.Step(0.8f);
    EXPECT_TRUE(g.Shown(kOffer));  // the box closes
    EXPECT_FALSE(g.Shown(kClose));
    g.Step(0.3f);
    EXPECT_FALSE(g.Shown(kOffer));
    // Events number the prizes from 1, while randIdx starts at 0.
    const std::string kind = std::to_string(g.ui().flyGiftPanel->randIdx + 1);
    EXPECT_EQ(g.Events("FlyGift:"),
              (std::vector<std::string>{"FlyGift:Show:" + kind, "FlyGift:Close:" + kind}));
}

// The weights leave at most one prize that can be drawn, so the random draw has a known result; a
// randIdx of -1 means no prize.
struct PaidCase {
    const char* name;
    std::vector<int> weights;
    int randIdx;
};

TEST(FlyGift, AWatchedVideoPaysTheDrawnPrizeOnceAndLengthensTheNextWait) {
    const PaidCase cases[] = {
        {"gold", {5, 0}, FlyGiftPanel::kGold},
        {"diamonds", {-1, 5}, FlyGiftPanel::kDiamonds},  // only the second can be drawn
        {"no prize table", {}, -1},
    };
    for (const PaidCase& c : cases) {
        SCOPED_TRACE(c.name);
        RewardGame g;
        g.record().gold = 0;
        g.record().diamond = 0;
        // Set before Show, as the prize is already drawn once the first frame has run.
        g.data().baseConfig.flyGiftRate = c.weights;
        g.VideoReady();
        g.ui().flyGiftPanel->Show();
        g.Frames(1);
        EXPECT_EQ(g.ui().flyGiftPanel->randIdx, c.randIdx);
        const engine::BigInteger gold =
            FlyGiftPanel::GoldPrize(g.data().GetHangUpRate(), g.base().flyGiftGold);
        // With a prize of zero, the gold check at the end would pass without any payment.
        ASSERT_GT(gold, engine::BigInteger(0));

        // The box shows what the video pays: its icon and amount, or nothing without a prize.
        const std::string prize = std::string(kOffer) + "/root/prize";
        EXPECT_EQ(g.Shown(prize), c.randIdx >= 0);
        if (c.randIdx == FlyGiftPanel::kGold) {
            EXPECT_EQ(g.Says(prize + "/count"), "+" + Helper::Format6(gold));
            EXPECT_EQ(g.At(prize + "/icon")->GetComponent<engine::Image>()->sprite.path,
                      "UI/icon_gold");
        } else if (c.randIdx == FlyGiftPanel::kDiamonds) {
            EXPECT_EQ(g.Says(prize + "/count"), "+" + std::to_string(g.base().flyGiftDiamond));
            EXPECT_EQ(g.At(prize + "/icon")->GetComponent<engine::Image>()->sprite.path,
                      "UI/icon_diamond");
        }

        ASSERT_TRUE(g.Click(kVideo));
        g.WatchToTheEnd();
        EXPECT_FALSE(g.Shown(kOffer));
        EXPECT_TRUE(g.data().hasGetFlyGift);
        // The fly-in pays after one second and is gone after two, so three seconds would also show
        // a second payment.
        g.Step(3);
        EXPECT_EQ(g.record().gold, c.randIdx == FlyGiftPanel::kGold ? gold : 0);
        EXPECT_EQ(g.record().diamond,
                  c.randIdx == FlyGiftPanel::kDiamonds ? g.base().flyGiftDiamond : 0);
        // Exactly one event, even without a prize: -1 gives FlyGift:AdEnd:0.
        EXPECT_EQ(g.Events("FlyGift:AdEnd:"),
                  std::vector<std::string>{"FlyGift:AdEnd:" + std::to_string(c.randIdx + 1)});
    }
}

}  // namespace
}  // namespace lumen::test
