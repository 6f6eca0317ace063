#include "game/game_scene.h"

#include <filesystem>
#include <memory>

#include "data/data_manager.h"
#include "data/table_fetch.h"
#include "game/autoplay.h"
#include "game/desktop_keys.h"
#include "game/dump_sections.h"
#include "game/game_host.h"
#include "game/scene_hooks.h"
#include "garage/garage_build.h"
#include "garage/main_panel.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/store/application.h"
#include "platform/store/settings.h"
#include "platform/ui/ui.h"
#include "platform/world/camera.h"
#include "rewards/fly_gift.h"
#include "rewards/get_coin_panel_view.h"
#include "rewards/rewards_build.h"
#include "rewards/splash_view.h"
#include "run/run_build.h"
#include "run/run_ui_build.h"
#include "services/ad_manager.h"
#include "services/analytics.h"
#include "services/analytics_sender.h"
#include "services/desktop_ad_overlay.h"
#include "services/desktop_purchase_overlay.h"
#include "services/haptic_manager.h"
#include "services/sound_manager_view.h"
#include "toolkit/canvas_scale.h"
#include "toolkit/main_tutorial_view.h"
#include "toolkit/object_pooler.h"
#include "toolkit/ui_manager.h"

namespace lumen {
namespace {

using engine::Color;

// The game-data server's background work: the tables for the next start and the
// analytics batches. Both need the data folder; without one (tests) they stay out.
void BuildServerLinks(GameHost& host, engine::Application* application) {
    if (!application || application->persistentDataPath.empty()) return;
    const std::string serverUrl = host.settings().String(engine::setting::kServerUrl);
    if (serverUrl.empty()) return;
    engine::SceneObject* links = engine::CreateObject("ServerLinks");
    links->AddComponent<TableFetch>(TableFetch::Context{
        &host.http(), serverUrl, application->persistentDataPath, application->version});
    AnalyticsSender::Context analytics;
    analytics.queue = host.services().analytics ? host.services().analytics->queue() : nullptr;
    analytics.http = &host.http();
    analytics.serverUrl = serverUrl;
    analytics.platform = std::string(engine::ToString(application->platform));
    analytics.installationId = [] {
        DataManager* data = DataManager::Instance();
        return data ? data->user_uuid : std::string();
    };
    links->AddComponent<AnalyticsSender>(std::move(analytics));
}

// The once-per-game services, each a component on its own object as a loaded scene has
// them. DataManager comes first: its wake-up reads the record the others may ask for.
void BuildServices(GameHost& host, engine::Application* application) {
    engine::Services& services = host.services();

    DataContext data;
    data.prefs = &host.prefs();
    data.application = application;
    data.settings = &host.settings();
    data.http = &host.http();
    data.resourceSink = &Analytics::SendSourceEvent;
    engine::CreateObject("DataManager")->AddComponent<DataManager>(data);
    engine::CreateObject("UIManager")->AddComponent<UIManager>();
    engine::CreateObject("Analytics")->AddComponent<Analytics>(*services.analytics);
    BuildServerLinks(host, application);

    AdContext ads;
    ads.mediation = services.ads.get();
    ads.application = application;
    ads.settings = &host.settings();
    engine::CreateObject("AdManager")->AddComponent<AdManager>(ads);

    engine::CreateObject("ObjectPooler")->AddComponent<ObjectPooler>();
    BuildSoundManager(&host.prefs());
    engine::CreateObject("HapticManager")
        ->AddComponent<HapticManager>(
            &host.prefs(), services.haptics.get(),
            application ? application->platform : engine::DesktopPlayerPlatform());
}

engine::SceneObject* BuildMainCamera() {
    engine::SceneObject* cameraObject = engine::CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 6.4f;
    camera->backgroundColor = Color::Hex("#4a4f5c");
    return cameraObject;
}

engine::Transform* BuildMainCanvas() {
    engine::SceneObject* canvasObject = engine::CreateUIObject("Canvas");
    canvasObject->AddComponent<engine::CanvasScaler>();
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<CanvasScale>();
    return canvasObject->transform();
}

// Everything but the bot; the build scope closes (and every script wakes) at its end.
void BuildGameSceneOnly(engine::Engine& engine, const AppContext& context) {
    std::filesystem::path dataFolder;
    if (context.application && !context.application->persistentDataPath.empty()) {
        dataFolder = context.application->persistentDataPath;
    }
    GameHost::Borrowed borrowed{context.settings, context.prefs, context.services};
    GameHost* host =
        engine.AddSystem(std::make_unique<GameHost>(borrowed, context.assetsRoot, dataFolder));

    if (context.dump) RegisterGameDumpSections(*context.dump);

    // Like a loaded scene: every script wakes once the whole scene stands.
    engine::Scene::BuildScope scope(engine.scene());
    BuildServices(*host, context.application);
    engine::SceneObject* camera = BuildMainCamera();
    BuildRunServices(context.application, camera, &host->prefs());
    RegisterRunPrefabs();
    BuildRunWorld();

    // Panels in draw order: the garage, then the run's screens over it.
    engine::Transform* canvas = BuildMainCanvas();
    BuildGaragePanels(canvas);
    MainPanel* garage = UIManager::Instance()->mainPanel.get();
    if (garage) garage->flyGift = BuildFlyGift(garage->transform());
    BuildRewardPanels(canvas);
    BuildRunPanels(canvas, context.application);
    BuildMainTutorial(canvas);
    StartStore(*host->services().purchases, context.application);

    BuildSplash(canvas);
    // The fly-in layer and the tips go last so that they draw over every panel.
    BuildGetCoinPanel(canvas);
    BuildTopTips(canvas);
    engine::CreateObject("DesktopKeys")
        ->AddComponent<DesktopKeys>(dataFolder, context.saveScreenshot);
    if (engine::DesktopAdMediation* desktopAds = host->services().desktopAds()) {
        BuildDesktopAdOverlay(*desktopAds);
    }
    if (engine::DesktopPurchaseService* desktopStore = host->services().desktopPurchases()) {
        BuildDesktopPurchaseOverlay(*desktopStore);
    }
    ConnectSceneHooks();
}

}  // namespace

void BuildGameScene(engine::Engine& engine, const AppContext& context) {
    BuildGameSceneOnly(engine, context);
    // The bot joins once the scene stands, as a player would pick up the phone.
    if (context.commandLine && context.commandLine->autoplay) {
        InstallAutoplay(
            engine, {},
            context.commandLine->autoplayHuman ? AutoplayStyle::Human : AutoplayStyle::Perfect);
    }
}

}  // namespace lumen