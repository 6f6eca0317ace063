// The daily sign-in: the seven-day cycle as the slots show it, one claim a day whichever
// way it is taken, a video doubling it, the one-more offer after a plain claim.

#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "reward_game.h"
#include "rewards/sign_panel.h"

namespace lumen::test {
namespace {

constexpr const char* kSign = "Canvas/SignPanel";
constexpr const char* kClaim = "Canvas/SignPanel/root/reward";
constexpr const char* kVideo = "Canvas/SignPanel/root/videoReward";

// The amounts of the shipped cycle, day 1 first.
std::vector<int> Cycle(RewardGame& g) {
    std::vector<int> amounts;
    // Read through CycleTexts(), so the expected amounts follow the table. Day n is at index n -
    // 1.
    for (const std::string& text : SignPanel::CycleTexts(g.base().signReward))
        amounts.push_back(std::stoi(text));
    return amounts;
}

// With no child the path is the slot itself; Slot(3, "Cover") gives Canvas/SignPanel/root/3/Cover.
std::string Slot(int day, const char* child = nullptr) {
    std::string path = std::string(kSign) + "/root/" + std::to_string(day);
    return child ? path + "/" + child : path;
}

bool Highlighted(RewardGame& g, int day) {
    const engine::Color c = g.At(Slot(day))->GetComponent<engine::Image>()->color;
    return c.b < 0.9f;  // the warm tint of the day to claim; white otherwise
}

struct CycleCase {
    const char* name;
    int signCount;
    int lastClaim;  // days before today; -1: never
    int covered;    // slots 1..covered show their Cover
    int highlight;  // 0: none
    bool claimable;
};

TEST(SignPanel, TheSlotsShowWhereTheCycleStands) {
    // signCount keeps growing over the cycles, and the place in the cycle comes from its remainder
    // by 7. Before today's claim, 7 leaves 0: no slot covered, day 1 next. After today's claim the
    // last day stays covered, so 7 shows seven covers instead of none and 10 shows 3 (10 - 7).
    const CycleCase cases[] = {
        {"new record", 0, -1, 0, 1, true},
        {"two days claimed, back the next day", 2, 1, 2, 3, true},
        {"a skipped day neither resets nor pays", 2, 5, 2, 3, true},
        {"a full cycle, next day", 7, 1, 0, 1, true},
        {"a full cycle claimed today", 7, 0, 7, 0, false},
        {"day three claimed today", 10, 0, 3, 0, false},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(c.name);
        RewardGame g;
        g.record().signCount = c.signCount;
        // The record holds the day number of the last claim; 0 stands for never.
        g.record().signDay = c.lastClaim < 0 ? 0 : g.today() - c.lastClaim;
        // With a video ready, the video button's state depends on the claim alone.
        g.VideoReady();
        g.ui().signPanel->Show();
        g.Frames(2);
        const std::vector<int> cycle = Cycle(g);
        for (int day = 1; day <= SignPanel::kCycleDays; ++day) {
            SCOPED_TRACE(day);
            EXPECT_EQ(g.Shown(Slot(day, "Cover")), day <= c.covered);
            EXPECT_EQ(Highlighted(g, day), day == c.highlight);
            EXPECT_EQ(g.Says(Slot(day, "Count")), "+" + std::to_string(cycle[day - 1]));
        }
        EXPECT_EQ(g.ui().signPanel->hasSign, !c.claimable);
        EXPECT_EQ(g.Pressable(kClaim), c.claimable);
        EXPECT_EQ(g.Pressable(kVideo), c.claimable);
        // highlight 0 would index cycle[-1], and there is no day to pay.
        if (c.highlight) {
            EXPECT_EQ(g.ui().signPanel->addDiamond, cycle[c.highlight - 1]);
        }
    }
}

TEST(SignPanel, APlainClaimPaysTheDayOnceAndOffersItOnceMoreForAVideo) {
    RewardGame g;
    g.record().diamond = 50;
    // Two days claimed, the last one yesterday: day 3 is due, which is index 2 of the cycle.
    g.record().signCount = 2;
    g.record().signDay = g.today() - 1;
    // The one-more offer needs a ready video; the closing test below has none and gets no offer.
    g.VideoReady();
    g.ui().signPanel->Show();
    g.Frames(1);
    ASSERT_TRUE(g.Click(kClaim));
    const int day3 = Cycle(g)[2];
    EXPECT_EQ(g.record().signCount, 3);
    EXPECT_EQ(g.record().signDay, g.today());
    EXPECT_TRUE(g.Shown("Canvas/OneMorePanel"));
    EXPECT_EQ(g.ui().oneMorePanel->diamond, day3);
    g.Step(1.1f);
    EXPECT_EQ(g.record().diamond, 50 + day3);
    EXPECT_FALSE(g.Shown(kSign));

    // Opened again the same day: everything shut, closing claims nothing.
    g.ui().signPanel->Show();
    g.Frames(1);
    EXPECT_FALSE(g.Pressable(kClaim));
    ASSERT_TRUE(g.Click("Canvas/SignPanel/root/closeBtn"));
    g.Step(2);
    EXPECT_EQ(g.record().signCount, 3);
    EXPECT_EQ(g.record().diamond, 50 + day3);
    // Exactly one event over both openings: the second close, on a day already claimed, reports
    // nothing.
    EXPECT_EQ(g.Events("Sign:"), std::vector<std::string>{"Sign:Normal"});
}

TEST(SignPanel, AVideoClaimPaysTwiceTheDayAndOffersNothingMore) {
    RewardGame g;
    g.record().diamond = 0;
    g.record().signCount = 9;  // cycle day 3
    g.record().signDay = g.today() - 1;
    g.VideoReady();
    g.ui().signPanel->Show();
    g.Frames(1);
    ASSERT_TRUE(g.Click(kVideo));
    g.WatchToTheEnd();
    g.Step(1.1f);
    EXPECT_EQ(g.record().diamond, 2 * Cycle(g)[2]);
    // A doubled amount still counts as one day, so 9 becomes 10.
    EXPECT_EQ(g.record().signCount, 10);
    EXPECT_FALSE(g.Shown("Canvas/OneMorePanel"));
    EXPECT_FALSE(g.Shown(kSign));
}

TEST(SignPanel, ClosingUnclaimedClaimsThePlainAmountWithoutAVideo) {
    RewardGame g;
    g.record().diamond = 0;
    // No VideoReady() here: closing pays day 1 of a new record as the plain button would.
    g.ui().signPanel->Show();
    g.Frames(1);
    ASSERT_TRUE(g.Click("Canvas/SignPanel/root/closeBtn"));
    g.Step(1.5f);
    EXPECT_EQ(g.record().diamond, Cycle(g)[0]);
    EXPECT_EQ(g.record().signCount, 1);
    EXPECT_FALSE(g.Shown("Canvas/OneMorePanel"));  // no video ready: no offer
}

TEST(SignPanel, AVideoAnsweredAfterTodaysClaimPaysNothing) {
    RewardGame g;
    g.record().diamond = 0;
    g.VideoReady();
    g.ui().signPanel->Show();
    g.Frames(1);
    ASSERT_TRUE(g.Click(kVideo));
    // The handler is called directly while the video is still unanswered. It claims day 1, so the
    // later reward finds the day taken and adds no 2 x day 1.
    g.ui().signPanel->BtnOnClickClose();  // taken plainly while the video was up
    g.WatchToTheEnd();
    g.Step(2);
    EXPECT_EQ(g.record().diamond, Cycle(g)[0]);
    EXPECT_EQ(g.record().signCount, 1);
}

}  // namespace
}  // namespace lumen::test
