/*
 * Checks the static analytics calls against a recording fake service: when the service is started,
 * which instance receives events, and that each kind of event arrives with its fields untouched.
 * The fixture supplies the engine, the fake and a log capture, but the Analytics component is
 * created inside each test, so a test can also send before it exists. The id test needs no engine,
 * because it only compares the text and scores that the id helpers return.
 */
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/services/fake_analytics.h"
#include "services/analytics.h"
#include "services/analytics_ids.h"

namespace lumen {
namespace {

namespace Ids = analytics_ids;

class AnalyticsTest : public ::testing::Test {
  protected:
    engine::Engine engine{nullptr};
    engine::FakeAnalytics service;
    engine::LogCapture log;
};

TEST_F(AnalyticsTest, StartsTheServiceOnceAtCreation) {
    Analytics::SendDesignEvent("Before");  // no service started yet: goes nowhere
    engine::CreateObject("Analytics")->AddComponent<Analytics>(service);
    EXPECT_EQ(service.initializeCount, 1);
    // The component already started the service when it was added, so this explicit call must do
    // nothing and the count stays at 1.
    Analytics::InitializeSDK();
    EXPECT_EQ(service.initializeCount, 1);
    // Counts exact matches by adding each comparison as 0 or 1. The capture belongs to the fixture
    // and was listening before the component was created, so a second start message would make
    // this 2.
    int lines = 0;
    for (const auto& l : log.lines()) lines += l.text == "(ANALYTICS) Initializing";
    EXPECT_EQ(lines, 1);
    // The event sent before creation is dropped for good: it is neither stored nor passed on once
    // the service starts.
    EXPECT_TRUE(service.events.empty());

    // A second Analytics destroys itself and leaves the first service in charge.
    engine::FakeAnalytics other;
    engine::CreateObject("Analytics2")->AddComponent<Analytics>(other);
    EXPECT_EQ(other.initializeCount, 0);
    // The static call carries no instance, so this shows where it is routed after the second
    // component was turned away: to the first service, while the other records nothing.
    Analytics::SendDesignEvent("RaceStart");
    EXPECT_EQ(service.DesignIds(), std::vector<std::string>{"RaceStart"});
    EXPECT_TRUE(other.events.empty());
}

TEST_F(AnalyticsTest, ForwardsEveryKindUnchanged) {
    engine::CreateObject("Analytics")->AddComponent<Analytics>(service);
    using engine::ProgressionStatus;
    Analytics::SendDesignEvent("SpeedX2:AdEnd");
    Analytics::SendDesignEvent("Value", 2.5f);
    // The short form fills only the first of the three progression parts. The other two arrive as
    // empty strings and the score as nullopt, which is different from a score of 0.
    Analytics::SendProgressionEvent(ProgressionStatus::Start, Ids::Level(12));
    // Here the score is given while the second and third parts stay empty: 0.379 becomes 37 before
    // it is sent.
    Analytics::SendProgressionEvent(ProgressionStatus::Fail, Ids::Level(12),
                                    Ids::ProgressScore(0.379f));
    Analytics::SendProgressionEvent(ProgressionStatus::Complete, "a", "b", "c", 4);
    Analytics::SendResourceEvent(ResourceFlow::Sink, Ids::Gas, 2, Ids::ItemLevel, Ids::ItemLevel);
    Analytics::SendErrorEvent(engine::ErrorSeverity::Warning, "odd");
    Analytics::SendBusinessEvent("USD", 99, "pack", "lumenroad_pay_item_1", "shop");

    // One entry for each call above, in call order. The lists are compared whole, so a lost,
    // repeated or reordered event fails the test just as a changed field does.
    const std::vector<engine::AnalyticsEvent> expected = {
        engine::DesignEvent{"SpeedX2:AdEnd", std::nullopt},
        engine::DesignEvent{"Value", 2.5f},
        engine::ProgressionEvent{ProgressionStatus::Start, "Level12", "", "", std::nullopt},
        engine::ProgressionEvent{ProgressionStatus::Fail, "Level12", "", "", 37},
        engine::ProgressionEvent{ProgressionStatus::Complete, "a", "b", "c", 4},
        engine::ResourceEvent{ResourceFlow::Sink, "Gas", 2, "Level", "Level"},
        engine::ErrorEvent{engine::ErrorSeverity::Warning, "odd"},
        engine::BusinessEvent{"USD", 99, "pack", "lumenroad_pay_item_1", "shop"},
    };
    EXPECT_EQ(service.events, expected);
}

TEST(AnalyticsIds, EveryIdIsSpelledAsTheReportsExpect) {
    // The left side is an owned string, so fixed ids and ids built from a number fit in one table.
    // Where the number goes is part of the text and differs by id: CarShop:Rand:2 has a colon
    // before it, OneMore:AdClick2 has none.
    const std::pair<std::string, std::string_view> ids[] = {
        {std::string(Ids::RaceStart), "RaceStart"},
        {Ids::UseCarStart(3), "UseCar3:Start"},
        {Ids::UseCarComplete(3), "UseCar3:Complete"},
        {Ids::UseCarFail(12), "UseCar12:Fail"},
        {Ids::HighLevel(14), "HighLevel14"},
        {std::string(Ids::RaceEndCompleteNormal), "RaceEndComlete:Normal"},
        {std::string(Ids::RaceEndCompleteX3Click), "RaceEndComlete:X3Click"},
        {std::string(Ids::RaceEndCompleteX3Reward), "RaceEndComlete:X3Reward"},
        {std::string(Ids::RaceEndFailNormal), "RaceEndFail:Normal"},
        {std::string(Ids::RaceEndFailX3Click), "RaceEndFail:X3Click"},
        {std::string(Ids::RaceEndFailX3Reward), "RaceEndFail:X3Reward"},
        {std::string(Ids::ReliveAdClick), "Relive:AdClick"},
        {std::string(Ids::ReliveAdEnd), "Relive:AdEnd"},
        {std::string(Ids::ReliveSkip), "Relive:Skip"},
        {Ids::HighCar(7), "HighCar7"},
        {std::string(Ids::NewCarNormal), "NewCar:Normal"},
        {std::string(Ids::CarShopOpen), "CarShop:Open"},
        {std::string(Ids::CarShopClose), "CarShop:Close"},
        {Ids::CarShopRand(2), "CarShop:Rand:2"},
        {std::string(Ids::OfflineClose), "Offline:Close"},
        {std::string(Ids::OfflineAdClick), "Offline:AdClick"},
        {std::string(Ids::OfflineAdEnd), "Offline:AdEnd"},
        {std::string(Ids::SpeedX2Close), "SpeedX2:Close"},
        {std::string(Ids::SpeedX2Diamond), "SpeedX2:Diamond"},
        {std::string(Ids::SpeedX2AdClick), "SpeedX2:AdClick"},
        {std::string(Ids::SpeedX2AdEnd), "SpeedX2:AdEnd"},
        {Ids::ExChange(3), "ExChange:3"},
        {std::string(Ids::GiftOpen), "Gift:Open"},
        {std::string(Ids::GiftClose), "Gift:Close"},
        {std::string(Ids::GiftAdClick), "Gift:AdClick"},
        {std::string(Ids::GiftAdEnd), "Gift:AdEnd"},
        {Ids::OneMoreOpen(2), "OneMore:Open:2"},
        {Ids::OneMoreClose(1), "OneMore:Close:1"},
        {Ids::OneMoreAdClick(2), "OneMore:AdClick2"},
        {Ids::OneMoreAdEnd(1), "OneMore:AdEnd1"},
        {std::string(Ids::SignNormal), "Sign:Normal"},
        {std::string(Ids::SignAdClick), "Sign:AdClick"},
        {std::string(Ids::SignAdEnd), "Sign:AdEnd"},
        {std::string(Ids::RandOpen), "Rand:Open"},
        {std::string(Ids::RandTurn), "Rand:Turn"},
        {std::string(Ids::RandAddCount), "Rand:AddCount"},
        {std::string(Ids::RandAddCountEnd), "Rand:AddCountEnd"},
        {Ids::FlyGiftShow(1), "FlyGift:Show:1"},
        {Ids::FlyGiftClose(2), "FlyGift:Close:2"},
        {Ids::FlyGiftAdClick(1), "FlyGift:AdClick:1"},
        {Ids::FlyGiftAdEnd(2), "FlyGift:AdEnd:2"},
        {Ids::Level(12), "Level12"},
        {Ids::Level(-3), "Level-3"},
        {std::string(Ids::ItemTimeAddGas), "TimeAddGas"},
        {std::string(Ids::ItemExchangeGas), "ExchangeGas"},
        {std::string(Ids::ItemGooglePlay), "GooglePlay"},
        {std::string(Ids::ItemIap), "IAP"},
    };
    // EXPECT lets the loop run on after a mismatch, so one run reports every id that differs.
    for (const auto& [got, want] : ids) EXPECT_EQ(got, want);
    // The share is scaled to a percentage and cut, not rounded: 0.379 gives 37.9 and then 37,
    // where rounding would give 38. The two ends map to exactly 0 and 100.
    EXPECT_EQ(Ids::ProgressScore(0.379f), 37);
    EXPECT_EQ(Ids::ProgressScore(0.0f), 0);
    EXPECT_EQ(Ids::ProgressScore(1.0f), 100);
}

}  // namespace
}  // namespace lumen
