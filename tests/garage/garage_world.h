#pragma once
// The garage on the null backend: the engine harness, the data service on the shipped
// tables with an in-memory preference store, the ad manager on a scriptable mediation,
// analytics into a fake, the sound service, and the main canvas with the garage panels, the
// fly-in layer, the tip banners and a bare flying gift. A second world over the same
// preference store is the next start of the game; only one world may live at a time (the
// services are found per process).

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/data_manager.h"
#include "game/scene_hooks.h"
#include "garage/car_shop_panel.h"
#include "garage/garage_build.h"
#include "garage/gas_exchange_panel.h"
#include "garage/main_panel.h"
#include "garage/new_car_panel.h"
#include "garage/offline_panel.h"
#include "garage/speed_x2_panel.h"
#include "platform/core/core.h"
#include "platform/services/fake_ad_mediation.h"
#include "platform/services/fake_analytics.h"
#include "platform/store/application.h"
#include "platform/store/prefs.h"
#include "platform/store/settings.h"
#include "platform/ui/ui.h"
#include "rewards/fly_gift.h"
#include "rewards/get_coin_panel.h"
#include "rewards/get_coin_panel_view.h"
#include "rewards/top_tips.h"
#include "services/ad_manager.h"
#include "services/analytics.h"
#include "services/sound_manager.h"
#include "support/engine_harness.h"
#include "toolkit/helper_format.h"
#include "toolkit/ui_manager.h"

namespace lumen::test {

// 2024-03-01 12:00:00 on the local clock.
inline double GarageNoon() {
    return engine::WallClock::FromCivil(2024, 3, 1, 12);
}

class GarageWorld {
    // First, so they outlive the engine and its services.
    engine::Prefs ownPrefs_;
    engine::Prefs* prefs_;
    std::filesystem::path dir_;

  public:
    // A start of the game at `clock` over `prefs` (none: a store of its own), on a screen of
    // `screen` pixels.
    explicit GarageWorld(engine::Prefs* prefs = nullptr, double clock = GarageNoon(),
                         engine::Vec2 screen = {720, 1280})
        : prefs_(prefs ? prefs : &ownPrefs_),
          harness(1, static_cast<int>(screen.x), static_cast<int>(screen.y)) {
        dir_ = std::filesystem::temp_directory_path() /
               ("lumen_garage_" + std::to_string(::getpid()) + "_" + std::to_string(++Counter()));
        app.persistentDataPath = dir_.string();
        engine().clock().Set(clock);
        mediation.SetRewardedAvailable(false);

        engine::SceneObject* services = engine::CreateObject("Services");
        services->AddComponent<Analytics>(analytics);
        ui = services->AddComponent<UIManager>();
        services->AddComponent<SoundManager>(prefs_);
        ads = services->AddComponent<AdManager>(AdContext{&mediation, &app, &settings});
        data = engine::CreateObject("DataManager")
                   ->AddComponent<DataManager>(
                       DataContext{prefs_, &app, &settings, nullptr, &Analytics::SendSourceEvent});

        engine::SceneObject* canvas = engine::CreateUIObject("Canvas");
        canvas->AddComponent<engine::CanvasScaler>();
        canvas->AddComponent<engine::Canvas>();
        BuildGaragePanels(canvas->transform());
        BuildGetCoinPanel(canvas->transform());
        BuildTopTips(canvas->transform());
        garage = ui->mainPanel.get();
        AddFlyGift();
        ConnectSceneHooks();
    }
    ~GarageWorld() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Frames until the tables and the record are in, and one more for the garage to refresh.
    void Load() {
        for (int i = 0; i < 20 && !data->init; ++i) harness.StepFrames(1);
        harness.StepFrames(2);
    }

    engine::Engine& engine() { return harness.engine(); }
    UserData& record() { return data->userData; }
    const Base& base() const { return data->baseConfig; }
    int now() const { return Helper::CurrentTimeSpan().WholeSeconds(); }
    // The record as stored in the preference store right now.
    UserData Stored() {
        auto loaded = data->recordStore().Load(now());
        return loaded.record.value_or(UserData{});
    }

    // A rewarded video ready to show, and its answer after being shown.
    void VideoReady() {
        mediation.SetRewardedAvailable(true);
        harness.StepFrames(1);
    }
    void WatchVideoToTheEnd() {
        mediation.FireRewarded();
        mediation.FireRewardedClosed();
        harness.StepFrames(2);
    }

    bool Shown(std::string_view path) {
        engine::SceneObject* obj = engine::SceneObject::Find(path);
        return obj && obj->activeInHierarchy();
    }
    engine::Text* TextAt(std::string_view path) {
        engine::SceneObject* obj = engine::SceneObject::Find(path);
        return obj ? obj->GetComponent<engine::Text>() : nullptr;
    }
    engine::Button* ButtonAt(std::string_view path) {
        engine::SceneObject* obj = engine::SceneObject::Find(path);
        return obj ? obj->GetComponent<engine::Button>() : nullptr;
    }

    engine::EngineHarness harness;
    engine::Application app;
    engine::Settings settings;
    engine::FakeAnalytics analytics;
    engine::FakeAdMediation mediation;
    UIManager* ui = nullptr;
    AdManager* ads = nullptr;
    DataManager* data = nullptr;
    MainPanel* garage = nullptr;

  private:
    // The flying gift the garage launches: just the object that crosses the screen.
    void AddFlyGift() {
        engine::SceneObject* obj = engine::CreateUIObject("FlyGift", garage->transform());
        obj->rectTransform()->Stretch();
        auto* gift = obj->AddComponent<FlyGift>();
        engine::SceneObject* root = engine::CreateUIObject("root", obj->transform());
        root->SetActive(false);
        gift->root = root;
        garage->flyGift = gift;
    }

    static int& Counter() {
        static int n = 0;
        return n;
    }
};

}  // namespace lumen::test
