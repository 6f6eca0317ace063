// The wall clock set forward, back, to 1970 and past 2038 between two starts of the real
// binary: no timer runs backwards or stretches, fuel stays within its tank, offline gold
// stays within its cap, and nothing the player had is lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/record_store.h"
#include "e2e/session_support.h"
#include "platform/store/prefs.h"

namespace lumen {
namespace {

using e2e::Device;
using e2e::Json;

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kYear = 365 * 24 * kHour;
constexpr std::int64_t kT0 = 1709285400;  // 2024-03-01T09:30:00: the last start, a stamp
constexpr int kBoostLeft = 600;
constexpr const char* kClaim = "5 click Canvas/OfflinePanel/root/claimBtn";

class ClockJumps : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(e2e::Binary().empty()) << "LUMEN_BINARY names the lumenroad binary";
        gasMax = static_cast<int>(base.Number(0, "gasMax"));
        gasTime = static_cast<int>(base.Number(0, "gasTime"));
        offlineMax = base.Number(0, "offlineTimeMax");
        ASSERT_GT(gasMax, 3);
        ASSERT_GT(offlineMax, kHour);  // the one-hour case is paid in full
    }

    // A player who last ran the game at kT0: past the guide, three units short of a full
    // tank, ten minutes of a bought boost left.
    void Seed(Device& device) {
        UserData r;
        r.hangUpLevel = 3;
        r.diamond = 100;
        r.gold = 1000000;
        r.gas = gasMax - 3;
        r.speedX2EndTime = kT0 + kBoostLeft;
        r.curLvId = 3;
        r.offlineTime = kT0;
        r.gasEndTime = kT0 + 3 * gasTime;
        r.guideStep = 3;
        r.totalUseDiamond = static_cast<int>(base.Number(0, "speex2Cost"));
        r.ownCarList = {1};
        engine::Prefs prefs(device.dir() / "save");
        RecordStore(prefs, "").Save(r);
        seeded = r;
    }

    // What must hold in every dump at `now`.
    void CheckTimers(const Json& dump, std::int64_t now) {
        const Json& r = dump["record"];
        const int gas = r["gas"];
        EXPECT_GE(gas, seeded.gas) << "fuel taken away";
        EXPECT_LE(gas, gasMax);
        const std::int64_t gasEnd = r["gasEndTime"];
        if (gas < gasMax) {
            EXPECT_GT(gasEnd - now, 0) << "fuel short but its timer ran out";
            // Not moved by the refills since (the catch-up's rule), but never past the
            // shortfall it was set for.
            EXPECT_LE(gasEnd - now, std::int64_t{gasTime} * (gasMax - seeded.gas))
                << "fuel timer stretched";
        }
        const std::int64_t boostEnd = r["speedX2EndTime"];
        if (boostEnd != 0) {
            EXPECT_GT(boostEnd - now, 0) << "a boost that ended still counts";
            EXPECT_LE(boostEnd - now, kBoostLeft) << "boost stretched";
        }
        EXPECT_LE(r["offlineTime"].get<std::int64_t>(), now) << "a stamp in the future";
        EXPECT_EQ(r["diamond"], seeded.diamond);
        EXPECT_EQ(r["hangUpLevel"], seeded.hangUpLevel);
        EXPECT_EQ(r["curLvId"], seeded.curLvId);
    }

    // Plays a start at `clock` for six seconds, claiming the offline gold when some is
    // expected; returns the gold it paid.
    long long Visit(Device& device, std::int64_t clock, bool expectOffer, Json* dump = nullptr) {
        const long long before = gold;
        std::vector<std::string> script;
        if (expectOffer) script.push_back(kClaim);
        const Json d = device.Start(clock, 6, script);
        if (!d.is_object()) return -1;
        EXPECT_FALSE(e2e::PanelOpen(d, "OfflinePanel"));
        CheckTimers(d, clock + 6);
        gold = e2e::Gold(d);
        if (dump) *dump = d;
        return gold - before;
    }

    e2e::Table base{"base"};
    int gasMax = 0, gasTime = 0;
    long long offlineMax = 0;
    UserData seeded;
    long long gold = 1000000;
};

TEST_F(ClockJumps, ATableOfJumpsBetweenTwoStarts) {
    struct Case {
        const char* name;
        std::int64_t clock;
        std::int64_t paidSeconds;  // of offline income
    };
    const Case cases[] = {
        {"+1 h", kT0 + kHour, kHour},
        {"+25 h", kT0 + 25 * kHour, offlineMax},
        {"+10 y", kT0 + 10 * kYear, offlineMax},
        {"-1 h", kT0 - kHour, 0},
        {"-25 h", kT0 - 25 * kHour, 0},
        {"1970", 2 * 24 * kHour, 0},
        {"2040, past 32-bit seconds", 2208988800, offlineMax},
    };
    long long perSecond = 0;  // the income rate, learnt from the first case
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Device device;
        ASSERT_TRUE(device.ok());
        Seed(device);
        gold = 1000000;
        const long long paid = Visit(device, c.clock, c.paidSeconds > 0);
        if (!perSecond) {
            ASSERT_GT(paid, 0);
            perSecond = paid / c.paidSeconds;
            ASSERT_EQ(paid, perSecond * c.paidSeconds);
        }
        EXPECT_EQ(paid, perSecond * c.paidSeconds);
    }
}

TEST_F(ClockJumps, ForwardThenBackLosesNeitherFuelNorTheNextOfflineGold) {
    Device device;
    ASSERT_TRUE(device.ok());
    Seed(device);
    // Ten years ahead: the offline gold of the cap, then a run spends fuel, whose timer and
    // the autosave's stamp are set ten years ahead.
    const std::int64_t ahead = kT0 + 10 * kYear;
    const Json a = device.Start(ahead, 40, {kClaim, "8 click Canvas/MainPanel/startBtn"});
    ASSERT_TRUE(a.is_object());
    ASSERT_GT(a["record"]["offlineTime"].get<std::int64_t>(), ahead);
    gold = e2e::Gold(a);

    // Back to the right time: the fuel timer keeps what it had left, the stamp comes back.
    Json b;
    EXPECT_EQ(Visit(device, kT0 + 120, false, &b), 0);
    EXPECT_LT(b["record"]["gas"].get<int>(), gasMax);

    // Three hours later the absence is paid again, up to the cap.
    const long long paid = Visit(device, kT0 + 126 + 3 * kHour, true);
    EXPECT_GT(paid, 0);
}

}  // namespace
}  // namespace lumen
