/*
 * Checks the set of services a game holds, once filled with fakes and once with the desktop
 * implementations. The fakes are called through the interface pointers and inspected directly. The
 * desktop set is driven by a pump registered as an engine system, so that engine ticks advance the
 * ad loading and the store's start, and its analytics stamps are compared with the engine's clock.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/services/services.h"
#include "platform/store/settings.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(Services, FakesAreReachableTypedAndThroughTheInterfaces) {
    FakeServices fakes;
    Services& s = fakes.services;
    // The pointers lead to the fakes' own objects, so a call through an interface shows up in the
    // typed fake.
    EXPECT_EQ(s.ads.get(), &fakes.ads);
    EXPECT_EQ(s.analytics.get(), &fakes.analytics);
    EXPECT_EQ(s.purchases.get(), &fakes.purchases);
    EXPECT_EQ(s.haptics.get(), &fakes.haptics);
    EXPECT_EQ(s.desktopAds(), nullptr);

    s.haptics->Play(HapticType::Selection);
    s.analytics->Send(DesignEvent{"Rand:Turn", std::nullopt});
    EXPECT_EQ(fakes.haptics.Count(HapticType::Selection), 1);
    EXPECT_EQ(fakes.analytics.DesignIds(), std::vector<std::string>{"Rand:Turn"});
}

// Only the start is listened for; started is captured by reference and must outlive the
// subscription.
StoreListener Listener(bool& started) {
    StoreListener listener;
    listener.onInitialized = [&started] { started = true; };
    return listener;
}

TEST(Services, TheDesktopSetRunsOnTheEngineFrame) {
    std::string tmpl = (fs::temp_directory_path() / "lumen-services-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;

    // The lookup function answers for one name, so the ad load delay becomes 0.5 s while the other
    // settings get no value from it.
    Settings settings = Settings::Load({}, {}, [](const std::string& name) {
        return name == "LUMENROAD_AD_LOAD_DELAY" ? std::optional<std::string>("0.5") : std::nullopt;
    });
    Services s = Services::Desktop(settings, dir, [] { return 0.0; });
    ASSERT_NE(s.desktopAds(), nullptr);
    ASSERT_NE(s.desktopPurchases(), nullptr);
    EXPECT_FALSE(s.haptics->IsVibrationSupported());

    bool started = false;
    Subscription store = s.purchases->Initialize(
        {{"lumenroad_pay_item_1", ProductType::Consumable}}, Listener(started));
    s.ads->Init("k");
    s.analytics->Send(DesignEvent{"RaceStart", std::nullopt});
    {
        Engine engine;
        ServicesPump pump(s);
        engine.AddSystem(&pump);
        // 28 ticks of 1/60 s make 0.467 s. Three more make 0.517 s; the 30th lands on the limit
        // itself, where float rounding could decide either way.
        for (int i = 0; i < 28; ++i) engine.Tick(1.0f / 60);  // just short of 0.5 s
        EXPECT_FALSE(s.ads->IsRewardedVideoAvailable());
        engine.Tick(1.0f / 60);
        engine.Tick(1.0f / 60);
        engine.Tick(1.0f / 60);
        // The pump is local to this block, so it is taken out of the engine before it is
        // destroyed.
        engine.RemoveSystem(&pump);
    }
    EXPECT_TRUE(s.ads->IsRewardedVideoAvailable());
    EXPECT_TRUE(started);
    EXPECT_EQ(s.purchases->WithId("lumenroad_pay_item_1")->localizedPriceString, "$0.99");
    EXPECT_TRUE(fs::exists(dir / DesktopAnalytics::kFileName));
    fs::remove_all(dir);
}

TEST(Services, DesktopAnalyticsStampsTheGamesWallClock) {
    std::string tmpl = (fs::temp_directory_path() / "lumen-services-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    {
        Engine engine;
        engine.clock().SetMode(WallClock::Mode::Virtual);
        engine.clock().Set(WallClock::FromCivil(2026, 3, 4, 5, 6, 7));
        // No time function is passed, so the stamps come from the engine's clock set above.
        Services s = Services::Desktop(Settings(), dir);
        s.analytics->Initialize();
        s.analytics->Send(DesignEvent{"RaceStart", std::nullopt});
        // 90 s after 5:06:07 is 5:07:37, the second stamp expected below.
        engine.clock().Advance(90);
        s.analytics->Send(DesignEvent{"RaceEnd", std::nullopt});
    }
    std::ifstream in(dir / DesktopAnalytics::kFileName);
    std::string first, second;
    ASSERT_TRUE(std::getline(in, first));
    ASSERT_TRUE(std::getline(in, second));
    EXPECT_EQ(nlohmann::json::parse(first)["time"], WallClock::FromCivil(2026, 3, 4, 5, 6, 7));
    EXPECT_EQ(nlohmann::json::parse(second)["time"], WallClock::FromCivil(2026, 3, 4, 5, 7, 37));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
