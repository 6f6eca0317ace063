/*
 * Checks how cars, level buff, boost and upgrade levels become gold per second and upgrade prices,
 * and how fuel refills during play and after a restart. The tests load the fixture tables, write
 * straight into userData and then call the getters, DealGasTime or Tick, which work from those
 * values. Fuel state is three linked values: gas, gasAddTime (seconds gathered towards the next
 * unit) and gasEndTime (when the tank will be full, 0 when no refill is pending). DealGasTime
 * settles them in one step from the clock, while Tick moves them on frame by frame.
 */
#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "data/record_store.h"
#include "data_fixture.h"

namespace lumen {
namespace {

using test::DataWorld;
using test::kNoon;

// Fixture pages: 1 = cars 1, 2 at 25 %; 2 = car 3 at 50 %; 3 = cars 4, 5, 6 at 20 %;
// 4 = car 7 listed twice at 5 %. Level buffs: 1 -> 0, 2 -> 10, 3 -> 20. hangUp by upgrade
// level: 1 -> 7, 2 -> 10, 3 -> 98765432109876543210987.
TEST(Economy, IncomeFromCarsLevelBuffAndBoost) {
    // The rate is hangUp times the summed percentages (cars, level buff, 100 for a running boost)
    // divided by 100 and rounded down; the shown bonus is the same sum less 100. First case: 50 +
    // 0 + 100 = 150, so 7 * 150 / 100 = 10.5 gives 10, and the bonus is 50.
    struct Case {
        const char* name;
        std::vector<int> cars;
        int curLvId;
        bool boost;
        int hangUpLevel;
        const char* rate;  // gold per second
        int totalCars;     // GetTotalCarAddRate
        int shownBonus;    // GetAllAddRate
    };
    // The bonus goes below zero when the sum is under 100: car 7 counted twice gives 10, shown as
    // -90, and 7 * 10 / 100 rounds down to 0.
    const Case cases[] = {
        {"hangUp 7 at 150 % drops the remainder", {1, 2}, 1, true, 1, "10", 50, 50},
        {"no car, buff or boost earns nothing", {}, 1, false, 1, "0", 0, -100},
        {"a whole page of three cars at 20 %", {4, 5, 6}, 1, false, 1, "4", 60, -40},
        {"a car listed twice counts twice", {7}, 1, false, 1, "0", 10, -90},
        {"120 % without the boost", {1, 2, 3}, 3, false, 2, "12", 100, 20},
        {"the boost adds exactly 100", {1, 2, 3}, 3, true, 2, "22", 100, 120},
        {"upgrade levels past the table keep the last row",
         {1, 2, 3},
         3,
         false,
         9,
         "118518518531851851853184",
         100,
         20},
        {"cars not on any page add nothing", {99}, 2, false, 1, "0", 0, -90},
    };
    // One world serves all the cases because each case sets the four fields that matter and no
    // frame runs in between.
    DataWorld w;
    DataManager* d = w.StartAndLoad();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d->userData.ownCarList = c.cars;
        d->userData.curLvId = c.curLvId;
        d->userData.speedX2EndTime = c.boost ? static_cast<int>(kNoon) + 60 : 0;
        d->userData.hangUpLevel = c.hangUpLevel;
        EXPECT_EQ(d->GetHangUpRate().ToString(), c.rate);
        EXPECT_EQ(d->GetTotalCarAddRate(), c.totalCars);
        EXPECT_EQ(d->GetAllAddRate(), c.shownBonus);
    }
    // Answers for a car whether or not it is owned: ownCarList still holds just 99 from the last
    // case.
    EXPECT_EQ(d->GetCarAddRate(3), 50);
    EXPECT_EQ(d->GetCarAddRate(99), 0);
}

TEST(Economy, UpgradePricesByLevelAndPastTheTable) {
    DataWorld w;
    DataManager* d = w.StartAndLoad();
    EXPECT_EQ(d->GetRescueRateCost(1), BigInteger(100));
    EXPECT_EQ(d->GetCapacityCost(2), BigInteger(240));
    EXPECT_EQ(d->GetHangUpCost(2), BigInteger(300));
    // Compared as text because the price is far beyond 64 bits. Level 40 has no row of its own, so
    // the last row's price applies.
    EXPECT_EQ(d->GetRescueRateCost(40).ToString(), "123456789012345678901234567890");
    EXPECT_EQ(d->GetHangUpCost(40), BigInteger(600));
}

// gasMax 5, gasTime 600 in the fixture.
TEST(Economy, FuelCatchUpAfterARestart) {
    struct Case {
        const char* name;
        int gas;
        int gasEndOffset;  // gasEndTime - now; 0 for gasEndTime = 0
        bool pending;
        // expected
        int gasAfter;
        float addTimeAfter;
        bool endCleared;
        std::optional<float> event;  // amount of the one TimeAddGas event
    };
    // With r seconds left, gas becomes 5 - r / 600 - 1 in whole division, but never less than the
    // player has. r = 1 gives 5 - 0 - 1 = 4 with 599 seconds gathered; r = 4000 gives 5 - 6 - 1 =
    // -2, so the 1 owned stays, with 600 - 400 = 200 gathered. At an exact multiple of 600 the
    // gathered time is 0, since 600 would buy a unit on the next frame.
    const Case cases[] = {
        {"one second left", 2, 1, true, 4, 599, false, 2},
        {"exactly one unit left", 2, 600, true, 3, 0, false, 1},
        {"refill time reached", 2, 0, true, 5, 0, true, 3},
        {"refill time long past", 0, -86400, true, 5, 0, true, 5},
        {"full tank clears the refill", 5, 300, true, 5, 0, true, std::nullopt},
        {"over full stays over full", 8, 300, true, 8, 0, true, std::nullopt},
        {"nothing pending", 2, 0, false, 2, 37, false, std::nullopt},
        // The refill end is not moved when fuel is bought meanwhile: the formula would
        // give 1 and take three units the player owns.
        {"fuel bought while a refill was pending", 4, 1800, true, 4, 0, false, 0},
        {"a wall clock set back", 1, 4000, true, 1, 200, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, as the Tick at the end runs the frame refill and would carry
        // over.
        DataWorld w;
        DataManager* d = w.StartAndLoad();
        w.analytics.events.clear();
        const int now = static_cast<int>(w.engine->clock().Now());
        d->userData.gas = c.gas;
        // An arbitrary starting value: it must survive when nothing is pending and be replaced
        // otherwise.
        d->userData.gasAddTime = 37;
        d->userData.gasEndTime = c.pending ? now + c.gasEndOffset : 0;
        d->DealGasTime();
        EXPECT_EQ(d->userData.gas, c.gasAfter);
        EXPECT_FLOAT_EQ(d->userData.gasAddTime, c.addTimeAfter);
        EXPECT_EQ(d->userData.gasEndTime == 0, c.endCleared || !c.pending);
        auto events = w.analytics.Of<engine::ResourceEvent>();
        // An amount of 0 still expects an event; only nullopt expects none.
        if (c.event) {
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0], (engine::ResourceEvent{engine::ResourceFlow::Source, "Gas",
                                                        *c.event, "TimeAddGas", "TimeAddGas"}));
        } else {
            EXPECT_TRUE(events.empty());
        }
        w.Tick();
        EXPECT_EQ(d->userData.gas, c.gasAfter) << "no unit for free on the next frame";
    }
}

TEST(Economy, RefillAddsAtMostOneUnitAFrame) {
    DataWorld w;
    DataManager* d = w.StartAndLoad();
    w.analytics.events.clear();
    const int start = static_cast<int>(w.engine->clock().Now());
    d->userData.gas = 3;
    d->userData.gasEndTime = 0;
    d->userData.gasAddTime = 0;

    // Two units are missing, so the end is set 2 * 600 seconds ahead, counted before this frame's
    // unit is added. The frame gathers 1500 seconds but spends just 600 of them, leaving 900.
    w.Tick(1500);  // one frame of 25 minutes
    EXPECT_EQ(d->userData.gasEndTime, start + 1500 + 2 * 600) << "set from this frame's clock";
    EXPECT_EQ(d->userData.gas, 4);
    EXPECT_NEAR(d->userData.gasAddTime, 900, 1e-3);
    // The second unit is paid from the 900 seconds left over, not from this short frame.
    w.Tick();
    EXPECT_EQ(d->userData.gas, 5);
    EXPECT_NEAR(d->userData.gasAddTime, 300, 0.1);
    EXPECT_EQ(w.analytics.Of<engine::ResourceEvent>().size(), 2u);
    // The end is cleared on the frame after the tank fills. The gathered time stays, unlike in
    // DealGasTime, which sets it to 0 for a full tank.
    w.Tick();
    EXPECT_EQ(d->userData.gasEndTime, 0);
    EXPECT_NEAR(d->userData.gasAddTime, 300, 0.1) << "kept for the next shortfall";
}

TEST(Economy, SpendingFuelDoesNotMoveThePendingRefillEnd) {
    DataWorld w;
    DataManager* d = w.StartAndLoad();
    d->userData.gas -= 1;
    w.Tick();
    const int firstEnd = d->userData.gasEndTime;
    EXPECT_EQ(firstEnd, static_cast<int>(w.engine->clock().Now()) + 600);
    // Two units are now missing, but the end is set only when none is pending; working it out
    // again here would give the current time plus 1200.
    d->userData.gas -= 1;
    w.engine->clock().Advance(30);
    w.Tick();
    EXPECT_EQ(d->userData.gasEndTime, firstEnd);
    // The end must also reach the stored record, since the catch-up after a restart starts from
    // it.
    auto stored = d->recordStore().Decipher(w.prefs.GetString(record_keys::kRecord));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->gasEndTime, firstEnd);
}

}  // namespace
}  // namespace lumen
