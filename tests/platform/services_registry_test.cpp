#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/services/services.h"
#include "platform/store/settings.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(Services, FakesAreReachableTypedAndThroughTheInterfaces) {
    FakeServices fakes;
    Services& s = fakes.services;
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

StoreListener Listener(bool& started) {
    StoreListener listener;
    listener.onInitialized = [&started] { started = true; };
    return listener;
}

TEST(Services, TheDesktopSetRunsOnTheEngineFrame) {
    std::string tmpl = (fs::temp_directory_path() / "lumen-services-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;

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
        for (int i = 0; i < 28; ++i) engine.Tick(1.0f / 60);  // just short of 0.5 s
        EXPECT_FALSE(s.ads->IsRewardedVideoAvailable());
        engine.Tick(1.0f / 60);
        engine.Tick(1.0f / 60);
        engine.Tick(1.0f / 60);
        engine.RemoveSystem(&pump);
    }
    EXPECT_TRUE(s.ads->IsRewardedVideoAvailable());
    EXPECT_TRUE(started);
    EXPECT_EQ(s.purchases->WithId("lumenroad_pay_item_1")->localizedPriceString, "$0.99");
    EXPECT_TRUE(fs::exists(dir / DesktopAnalytics::kFileName));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
