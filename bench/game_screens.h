// The real game built on an SDL backend, stepped to the screens a player sees: the garage
// once the splash has gone, and the busiest road segment of the tables mid-run, its road full
// and the run HUD over it. Shared by the benchmarks that draw those frames.
#pragma once

#include <memory>
#include <string>

#include "data/data_manager.h"
#include "game/game_scene.h"
#include "platform/core/core.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/services/services.h"
#include "platform/setup/frame_systems.h"
#include "platform/store/application.h"
#include "platform/store/files.h"
#include "platform/store/prefs.h"
#include "platform/store/settings.h"
#include "platform/ui/event_system.h"
#include "run/rescue_car.h"
#include "run/rescue_repeat.h"
#include "run/rescue_scene.h"
#include "run/scene_man.h"

namespace bench {

inline constexpr float kFrame = 1.0f / 60.0f;

struct GameScreens {
    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<engine::Engine> engine;
    engine::Application application;
    engine::Settings settings;
    engine::Prefs prefs;
    engine::FakeServices fakes;
    lumen::DataManager* data = nullptr;
    int obstacles = 0;
    int groups = 0;

    // Builds the scene; the first Tick draws the splash.
    explicit GameScreens(std::unique_ptr<engine::Backend> b) : backend(std::move(b)) {
        engine = std::make_unique<engine::Engine>(backend.get(), 7);
        engine->clock().SetMode(engine::WallClock::Mode::Virtual);
        engine->clock().Set(engine::WallClock::FromCivil(2024, 1, 1, 12));
        engine::InstallFrameSystems(*engine);
        application.systemLanguage = engine::SystemLanguage::English;
        lumen::AppContext context;
        context.application = &application;
        context.headless = true;
        context.assetsRoot = engine::Files::AssetsRoot();
        context.settings = &settings;
        context.prefs = &prefs;
        context.services = &fakes.services;
        lumen::BuildGameScene(*engine, context);
    }

    void Step(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i)
            engine->Tick(kFrame);
    }

    // Until the tables are read and the splash has given way to the garage.
    void ToGarage() {
        for (int i = 0; i < 600 && !(data && data->init); ++i) {
            engine->Tick(kFrame);
            data = lumen::DataManager::Instance();
        }
        Step(4.0f);
    }

    // From the garage: picks the level whose first segment allows the most obstacles at
    // once, starts it with the start button as a player would, and plays until the road
    // is full. The car stays where it stands, so the segment stays live and busy.
    lumen::RescueScene* ToBusyRun() {
        const lumen::Level* busiest = &data->levels.front();
        int most = -1;
        for (const lumen::Level& l : data->levels) {
            const lumen::SmallLevel* s = data->GetSmallLevelByID(l.smalllevel.front());
            if (s && s->maxObstacle > most) {
                most = s->maxObstacle;
                busiest = &l;
            }
        }
        data->userData.curLvId = busiest->id;
        data->userData.gas = 999;
        engine::EventSystem::current()->ClickPath("Canvas/MainPanel/startBtn");
        lumen::RescueScene* scene = nullptr;
        for (int i = 0; i < 60 * 20 && !(scene && scene->isStart); ++i) {
            engine->Tick(kFrame);
            lumen::SceneMan* man = lumen::SceneMan::Instance();
            scene = man ? man->curScene.get() : nullptr;
        }
        if (!scene || !scene->isStart) return nullptr;
        scene->curRepeat->car->IsActive = false;
        Step(6.0f);
        obstacles = scene->curRepeat->obstacleCount;
        groups = static_cast<int>(scene->curRepeat->topNPCs.size());
        return scene;
    }
};

}  // namespace bench
