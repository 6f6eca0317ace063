// The gift and one-more offers as a player meets them: the video button follows the ads,
// a watched video pays exactly once through the fly-in, closing pays nothing, and the gifts
// come back on a new day.

#include <gtest/gtest.h>

#include "reward_game.h"
#include "rewards/gift_panel.h"
#include "rewards/one_more_panel.h"

namespace lumen::test {
namespace {

// A wrong path makes Pressable return false just as a greyed button does, so a check that expects
// false only proves something beside one that expects true on the same path.
constexpr const char* kGift = "Canvas/GiftPanel";
constexpr const char* kGiftVideo = "Canvas/GiftPanel/root/rewardAdBtn";
constexpr const char* kOneMore = "Canvas/OneMorePanel";
constexpr const char* kOneMoreVideo = "Canvas/OneMorePanel/root/rewardAdBtn";

TEST(GiftPanel, AWatchedVideoPaysOneGiftOfDiamondsASecondLaterAndCountsItDown) {
    RewardGame g;
    g.record().diamond = 100;
    // Read from the record, not written as a number, because the daily count comes from the
    // configuration.
    const int left = g.record().giftCount;
    g.ui().giftPanel->Show();
    g.Frames(1);
    EXPECT_EQ(g.Says("Canvas/GiftPanel/root/dayCount"),
              "Gifts left today: " + std::to_string(left));
    EXPECT_FALSE(g.Pressable(kGiftVideo));  // no video yet

    g.VideoReady();
    ASSERT_TRUE(g.Pressable(kGiftVideo));
    // The click only asks for the video. The gift count drops once the reward callback has been
    // answered, the diamonds a second after that.
    ASSERT_TRUE(g.Click(kGiftVideo));
    EXPECT_EQ(g.VideosAsked(), 1);
    g.WatchToTheEnd();
    EXPECT_EQ(g.record().giftCount, left - 1);
    EXPECT_EQ(g.record().diamond, 100);  // the fly-in credits it
    g.Step(1.1f);
    EXPECT_EQ(g.record().diamond, 100 + g.base().giftDiamond);
    EXPECT_FALSE(g.Shown(kGift));
    // Two more seconds would let a second payment land, so the unchanged balance shows the gift
    // was paid once.
    g.Step(2);
    EXPECT_EQ(g.record().diamond, 100 + g.base().giftDiamond);
    // The whole list is compared, so a missing, repeated or misplaced event fails here too.
    EXPECT_EQ(g.Events("Gift:"),
              (std::vector<std::string>{"Gift:Open", "Gift:AdClick", "Gift:AdEnd"}));
}

TEST(GiftPanel, WithNoGiftsLeftItShowsZeroAndTheVideoButtonStaysOff) {
    RewardGame g;
    g.record().giftCount = 0;
    // The video is ready on purpose: that leaves the empty count as the reason the button is off.
    g.VideoReady();
    g.ui().giftPanel->Show();
    g.Frames(2);
    EXPECT_EQ(g.Says("Canvas/GiftPanel/root/dayCount"), "Gifts left today: 0");
    EXPECT_FALSE(g.Pressable(kGiftVideo));
}

TEST(GiftPanel, GiftsRenewOnTheFirstStartOfANewDayOnly) {
    RewardGame g;
    EXPECT_EQ(g.record().giftDay, g.today());  // a new record renews at once
    g.record().giftCount = 1;
    // Saved by hand so that the restarted game has a count of 1 to load.
    g.data().Save(false);
    g.Restart(60);  // the same day
    EXPECT_EQ(g.record().giftCount, 1);
    // A full day later is a new day number whatever the hour, while the 60 seconds above must not
    // cross midnight.
    g.Restart(24 * 3600);
    EXPECT_EQ(g.record().giftCount, g.base().giftDayCount);
    EXPECT_EQ(g.record().giftDay, g.today());
}

TEST(GiftPanel, InTheWindowsEditorAVideoCountsAsWatchedWithoutBeingShown) {
    RewardGame g;
    // Set before the panel opens, and VideoReady is never called, so the button cannot owe its
    // state to the fake ads.
    g.app().platform = engine::RuntimePlatform::WindowsEditor;
    g.record().diamond = 0;
    g.ui().giftPanel->Show();
    g.Frames(1);
    ASSERT_TRUE(g.Pressable(kGiftVideo));  // no ad service needed
    ASSERT_TRUE(g.Click(kGiftVideo));
    EXPECT_EQ(g.VideosAsked(), 0);
    g.Step(1.5f);
    EXPECT_EQ(g.record().diamond, g.base().giftDiamond);
    // No Gift:AdClick here, since no video was requested.
    EXPECT_EQ(g.Events("Gift:"), (std::vector<std::string>{"Gift:Open", "Gift:AdEnd"}));
}

// Both amounts go to Show, but only the one matching `type` may be paid. The other (99 diamonds,
// 5000 gold) is there to expose a mix-up. The gold text is cut to thousands, not rounded: 1234567
// reads "+1 234K", not "+1 235K".
struct OneMoreCase {
    const char* name;
    int type;
    long long gold;
    int diamond;
    const char* text;
};

TEST(OneMorePanel, AWatchedVideoPaysExactlyTheOfferedAmountOfItsKind) {
    const OneMoreCase cases[] = {
        {"gold", OneMorePanel::kGold, 1234567, 99, "+1 234K"},
        {"diamonds", OneMorePanel::kDiamonds, 5000, 30, "+30"},
    };
    for (const OneMoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh game for each kind keeps balances and events from carrying over.
        RewardGame g;
        g.record().gold = 1000;
        g.record().diamond = 10;
        g.VideoReady();
        g.ui().oneMorePanel->Show(c.gold, c.diamond, c.type);
        g.Frames(1);
        EXPECT_EQ(g.Says("Canvas/OneMorePanel/root/reward"), c.text);
        EXPECT_EQ(g.Shown("Canvas/OneMorePanel/root/goldIcon"), c.type == OneMorePanel::kGold);
        EXPECT_EQ(g.Shown("Canvas/OneMorePanel/root/diamondIcon"),
                  c.type == OneMorePanel::kDiamonds);
        ASSERT_TRUE(g.Click(kOneMoreVideo));
        g.WatchToTheEnd();
        EXPECT_FALSE(g.Shown(kOneMore));  // at once, no shrinking
        g.Step(3);
        const bool gold = c.type == OneMorePanel::kGold;
        // The full amount is paid, not the shortened one on the label: 1000 + 1234567 = 1235567
        // gold with diamonds still 10. In the second case gold stays 1000 and diamonds become 10 +
        // 30 = 40.
        EXPECT_EQ(g.record().gold, engine::BigInteger(gold ? 1000 + c.gold : 1000));
        EXPECT_EQ(g.record().diamond, gold ? 10 : 10 + c.diamond);
        const std::string kind = std::to_string(c.type);
        // The kind follows a colon in the Open event but is joined directly to AdClick and AdEnd.
        EXPECT_EQ(g.Events("OneMore:"),
                  (std::vector<std::string>{"OneMore:Open:" + kind, "OneMore:AdClick" + kind,
                                            "OneMore:AdEnd" + kind}));
    }
}

TEST(OfferPanels, ClosingOrAVideoClosedEarlyGrantsNothing) {
    RewardGame g;
    g.record().diamond = 10;
    g.record().gold = 1000;
    const int gifts = g.record().giftCount;
    g.VideoReady();

    g.ui().oneMorePanel->Show(500, 0, OneMorePanel::kGold);
    g.Frames(1);
    ASSERT_TRUE(g.Click(kOneMoreVideo));
    g.game.fakes().ads.FireRewardedClosed();  // closed before its reward
    // Longer than the fly-in, so a reward granted by mistake would have reached the balance
    // checked at the end.
    g.Step(1.5f);
    EXPECT_TRUE(g.Shown(kOneMore));  // still offered
    ASSERT_TRUE(g.Click("Canvas/OneMorePanel/root/closeBtn"));

    g.ui().giftPanel->Show();
    g.Frames(1);
    ASSERT_TRUE(g.Click("Canvas/GiftPanel/root/closeBtn"));
    // Lets the closing animations and any late payment finish before everything is compared.
    g.Step(3);
    EXPECT_FALSE(g.Shown(kOneMore));
    EXPECT_FALSE(g.Shown(kGift));
    EXPECT_EQ(g.record().diamond, 10);
    EXPECT_EQ(g.record().gold, engine::BigInteger(1000));
    EXPECT_EQ(g.record().giftCount, gifts);
}

}  // namespace
}  // namespace lumen::test
