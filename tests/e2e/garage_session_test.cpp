// A player's days in the garage, played on the real binary: each start of lumenroad is one
// visit on the same save folder, with the wall clock where the player would find it.
#include "e2e/session_support.h"

namespace lumen::e2e {
namespace {

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;
// 2024-03-01T09:30:00 on the game clock.
constexpr std::int64_t kFirstStart = 1709285400;

constexpr const char* kRateBtn = "Canvas/MainPanel/bottom/rateBtn";
constexpr const char* kCapacityBtn = "Canvas/MainPanel/bottom/capacityBtn";
constexpr const char* kHangUpBtn = "Canvas/MainPanel/bottom/hangUpBtn";
constexpr const char* kCarShopBtn = "Canvas/MainPanel/top/carShopBtn";
constexpr const char* kSignBtn = "Canvas/MainPanel/top/signBtn";
constexpr const char* kRandBtn = "Canvas/CarShopPanel/root/randBtn";
constexpr const char* kSignReward = "Canvas/SignPanel/root/reward";
constexpr const char* kSignVideo = "Canvas/SignPanel/root/videoReward";

class GarageSession : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(Binary().empty()) << "LUMEN_BINARY names the lumenroad binary";
        ASSERT_TRUE(device.ok());
        ASSERT_GT(levelUp.size(), 0u);
        ASSERT_GT(carShop.size(), 0u);
    }
    Device device;
    Table base{"base"};
    Table levelUp{"levelup"};
    Table carShop{"carshop"};
};

// First start, a second start hours later, an upgrade, a car draw and the daily sign-in over
// the days that follow; the record in the dump after each visit.
TEST_F(GarageSession, APlayersFirstDaysInTheGarage) {
    const long long initGold = base.Number(0, "initGold");
    const long long initDiamond = base.Number(0, "initDiamond");
    const long long gasMax = base.Number(0, "gasMax");
    const long long rateCost = levelUp.Number(0, "rateCost");
    const long long pagePrice = carShop.Number(0, "price");
    const std::vector<long long> pageCars = carShop.Numbers(0, "cars");
    const std::vector<long long> signReward = base.Numbers(0, "signReward");
    ASSERT_GE(signReward.size(), 7u);
    // The session relies on a new player affording the cheapest upgrade and one draw.
    ASSERT_GE(initGold, rateCost);
    ASSERT_GE(initDiamond, pagePrice);

    // Visit 1: the very first start. The splash has gone after four seconds; a new record.
    const Json first = device.Start(kFirstStart, 4.5);
    ASSERT_TRUE(first.is_object());
    const Json& r1 = first["record"];
    EXPECT_EQ(Gold(first), initGold);
    EXPECT_EQ(r1["diamond"], initDiamond);
    EXPECT_EQ(r1["gas"], gasMax);
    EXPECT_EQ(r1["curLvId"], 1);
    EXPECT_EQ(r1["rateLevel"], 1);
    EXPECT_EQ(r1["ownCarList"], Json::array({1}));
    EXPECT_EQ(r1["signDay"], 0);
    EXPECT_EQ(r1["guideStep"], 0);
    EXPECT_EQ(r1["offlineTime"], kFirstStart);  // the new record's first save
    EXPECT_TRUE(PanelOpen(first, "MainPanel"));
    EXPECT_FALSE(PanelOpen(first, "Splash"));
    EXPECT_TRUE(ButtonLive(first, "Canvas/MainPanel/startBtn"));
    EXPECT_EQ(ButtonLive(first, kRateBtn), initGold >= rateCost);
    EXPECT_EQ(ButtonLive(first, kCapacityBtn), initGold >= levelUp.Number(0, "capacityCost"));
    EXPECT_EQ(ButtonLive(first, kHangUpBtn), initGold >= levelUp.Number(0, "hangUpCost"));

    // Visit 2, four hours later: a player who has not finished the garage guide (guideStep
    // becomes 3 only once a start finds level 3 reached) is paid no offline gold, and the
    // away time stays counted from the last stamp. The player taps the capacity card (too
    // dear: nothing happens), buys rescue rate, and draws a car with the starting diamonds.
    const std::int64_t second = kFirstStart + 4 * kHour;
    const std::vector<std::string> visit2{
        "4.0 " + TapOn(first, kCapacityBtn),
        "4.3 " + TapOn(first, kRateBtn),
        "4.8 " + TapOn(first, kCarShopBtn),
        std::string("5.4 click ") + kRandBtn,
        // The draw lights the locked cars twice round and blinks the winner: at most 2.4 s.
        "8.0 click Canvas/NewCarPanel/root/rewardBtn",
    };
    Device twin;
    ASSERT_TRUE(twin.ok());
    device.CopySaveTo(twin);
    const Json drawn = device.Start(second, 8.5, visit2);
    ASSERT_TRUE(drawn.is_object());
    const Json& r2 = drawn["record"];
    EXPECT_FALSE(PanelOpen(drawn, "OfflinePanel"));
    EXPECT_EQ(r2["guideStep"], 0);
    EXPECT_EQ(r2["offlineTime"], kFirstStart);
    // Under ten seconds no income tick has paid: the upgrade's price is all that went.
    EXPECT_EQ(Gold(drawn), initGold - rateCost);
    EXPECT_EQ(r2["rateLevel"], 2);
    EXPECT_EQ(r2["capacityLevel"], 1);
    EXPECT_EQ(r2["diamond"], initDiamond - pagePrice);
    ASSERT_EQ(r2["ownCarList"].size(), 2u) << r2.dump();
    const int won = r2["ownCarList"][1].get<int>();
    EXPECT_NE(won, 1);
    EXPECT_NE(std::find(pageCars.begin(), pageCars.end(), won), pageCars.end()) << won;
    EXPECT_EQ(r2["curSelectCar"], won);
    EXPECT_TRUE(PanelOpen(drawn, "CarShopPanel"));
    EXPECT_FALSE(PanelOpen(drawn, "NewCarPanel"));
    EXPECT_EQ(ButtonLive(drawn, kRandBtn), initDiamond - pagePrice >= pagePrice);

    // The same save, seed, clock and input play the same visit: the draw included.
    twin.Start(second, 8.5, visit2);
    EXPECT_EQ(twin.DumpText(), device.DumpText());

    // Visit 3, the same morning: the daily sign-in pays day 1 through its fly-in.
    const std::int64_t third = second + 600;
    const long long today = third / kDay;
    const Json signed1 = device.Start(
        third, 7, {"4.0 " + TapOn(first, kSignBtn), std::string("4.6 click ") + kSignReward});
    ASSERT_TRUE(signed1.is_object());
    const Json& r3 = signed1["record"];
    EXPECT_EQ(r3["diamond"], initDiamond - pagePrice + signReward[0]);
    EXPECT_EQ(r3["signCount"], 1);
    EXPECT_EQ(r3["signDay"], today);
    // A video is ready by then, so the one-more offer follows the plain claim.
    EXPECT_TRUE(PanelOpen(signed1, "OneMorePanel"));
    EXPECT_EQ(Gold(signed1), Gold(drawn));

    // Visit 4, the same day: the sign-in shows today as taken and pays nothing more.
    const Json again = device.Start(third + 3 * kHour, 5.5, {"4.0 " + TapOn(first, kSignBtn)});
    ASSERT_TRUE(again.is_object());
    EXPECT_TRUE(PanelOpen(again, "SignPanel"));
    EXPECT_FALSE(ButtonLive(again, kSignReward));
    EXPECT_FALSE(ButtonLive(again, kSignVideo));
    EXPECT_EQ(again["record"]["signCount"], 1);
    EXPECT_EQ(again["record"]["diamond"], r3["diamond"]);

    // Visit 5, the next morning: day 2 of the cycle.
    const std::int64_t nextDay = (today + 1) * kDay + 8 * kHour;
    const Json signed2 = device.Start(
        nextDay, 7, {"4.0 " + TapOn(first, kSignBtn), std::string("4.6 click ") + kSignReward});
    ASSERT_TRUE(signed2.is_object());
    EXPECT_EQ(signed2["record"]["signCount"], 2);
    EXPECT_EQ(signed2["record"]["signDay"], today + 1);
    EXPECT_EQ(signed2["record"]["diamond"], r3["diamond"].get<long long>() + signReward[1]);
}

// A player who has cleared the first levels (played by the bot, so the record is a real one)
// comes back after different absences: the offline pay counts from the last stamp, stops at
// the table's cap, doubles for diamonds, and is not offered after a short break.
TEST_F(GarageSession, AReturningPlayerCollectsOfflineGold) {
    const long long offlineTimeMin = base.Number(0, "offlineTimeMin");
    const long long offlineTimeMax = base.Number(0, "offlineTimeMax");
    const long long offlineCost = base.Number(0, "offlineCost");
    ASSERT_GT(offlineTimeMax, 0);

    const Json played = device.Start(kFirstStart, 120, {}, {"--autoplay"});
    ASSERT_TRUE(played.is_object());
    // guideStep turns 3 on the next start once level 3 is reached; that opens offline pay.
    ASSERT_GT(played["record"]["curLvId"].get<int>(), 2) << played["record"].dump();
    ASSERT_GE(played["record"]["diamond"].get<long long>(), offlineCost);
    const std::int64_t stamp = played["record"]["offlineTime"].get<std::int64_t>();
    ASSERT_GT(stamp, kFirstStart);
    const long long goldBefore = Gold(played);
    const long long diamondBefore = played["record"]["diamond"].get<long long>();

    struct Return {
        const char* what;
        std::int64_t away;
        const char* button;  // pressed on the offline panel; none: it should not open
        long long paidSeconds;
        long long factor;
    };
    const long long capped = offlineTimeMax;
    const Return returns[] = {
        {"three hours, the plain pay", 3 * kHour, "claimBtn",
         std::min<long long>(3 * kHour, capped), 1},
        {"ninety minutes, the plain pay", 90 * 60, "claimBtn", std::min<long long>(90 * 60, capped),
         1},
        {"five hours, doubled for diamonds", 5 * kHour, "diamondBtn",
         std::min<long long>(5 * kHour, capped), 2},
        {"a short break", offlineTimeMin / 2, nullptr, 0, 0},
    };
    long long ratePerSecond = -1;
    for (const Return& r : returns) {
        SCOPED_TRACE(r.what);
        Device visit;
        ASSERT_TRUE(visit.ok());
        device.CopySaveTo(visit);
        std::vector<std::string> script;
        if (r.button)
            script.push_back(std::string("4.5 click Canvas/OfflinePanel/root/") + r.button);
        // Without a press the panel would still be open: look at it before the visit ends.
        const Json back = visit.Start(stamp + r.away, r.button ? 6.5 : 4.5, script);
        ASSERT_TRUE(back.is_object());
        const Json& rec = back["record"];
        EXPECT_EQ(rec["guideStep"], 3);
        const long long paid = Gold(back) - goldBefore;
        if (!r.button) {
            EXPECT_FALSE(PanelOpen(back, "OfflinePanel"));
            EXPECT_EQ(paid, 0);
            EXPECT_EQ(rec["offlineTime"], stamp);
            continue;
        }
        EXPECT_FALSE(PanelOpen(back, "OfflinePanel"));
        ASSERT_GT(paid, 0);
        if (ratePerSecond < 0) {
            // The first return fixes the garage's income per second.
            EXPECT_EQ(paid % r.paidSeconds, 0) << paid;
            ratePerSecond = paid / r.paidSeconds;
        }
        EXPECT_EQ(paid, r.factor * r.paidSeconds * ratePerSecond);
        EXPECT_EQ(rec["diamond"].get<long long>(),
                  diamondBefore - (r.factor == 2 ? offlineCost : 0));
        // Paid out: the next absence counts from this visit.
        EXPECT_GE(rec["offlineTime"].get<std::int64_t>(), stamp + r.away);
    }
}

}  // namespace
}  // namespace lumen::e2e
