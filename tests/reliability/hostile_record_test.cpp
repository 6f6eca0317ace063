// A store edited or damaged into values no play reaches: the next start brings each field
// into its range with a warning, and the garage runs on it without overflowing.
#include <gtest/gtest.h>

#include <climits>

#include "data/record_store.h"
#include "garage/garage_world.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"

namespace lumen {
namespace {

TEST(HostileRecord, EachFieldIsBroughtIntoItsRangeWithAWarning) {
    engine::Prefs prefs;
    UserData r;
    r.rateLevel = -5;
    r.hangUpLevel = INT_MAX;
    r.capacityLevel = 0;
    r.diamond = INT_MAX;
    r.gold = -1000;
    r.gas = INT_MIN;
    r.curLvId = INT_MAX;
    r.signCount = INT_MAX;
    r.guideStep = 99;
    r.giftCount = -3;
    r.gasAddTime = 1e30f;
    r.ownCarList = {1, -7, INT_MAX};
    RecordStore(prefs, "").Save(r);

    engine::LogCapture log;
    test::GarageWorld w(&prefs);
    w.Load();
    w.harness.Step(12);  // an income tick, the counters, the level bar, the sign-in day
    const UserData& u = w.record();
    EXPECT_EQ(u.rateLevel, 1);
    EXPECT_EQ(u.capacityLevel, 1);
    EXPECT_LE(u.hangUpLevel, 1'000'000);
    EXPECT_LE(u.diamond, 1'000'000'000);
    EXPECT_GE(u.gold, 0);
    EXPECT_GE(u.gas, 0);
    EXPECT_LE(u.curLvId, 1'000'000);
    EXPECT_LE(u.signCount, 1'000'000);
    EXPECT_EQ(u.guideStep, 3);
    EXPECT_EQ(u.giftCount, 0);
    EXPECT_LE(u.gasAddTime, static_cast<float>(w.base().gasTime));
    EXPECT_EQ(u.ownCarList, std::vector<int>{1});
    EXPECT_TRUE(log.Contains("The record's curLvId was 2147483647"));
    EXPECT_TRUE(log.Contains("The record's diamond was 2147483647"));

    // A reward on top of the most diamonds cannot wrap the count.
    w.record().diamond = INT_MAX - 5;
    w.ui->getCoinPanel->Show(BigInteger(1000), GetCoinPanel::kDiamonds, {}, {});
    w.harness.Step(2);
    EXPECT_EQ(w.record().diamond, INT_MAX);
}

}  // namespace
}  // namespace lumen
