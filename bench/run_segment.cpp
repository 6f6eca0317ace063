// One frame of a live road segment of the real game: the busiest segment of the tables with
// its road full (maxObstacle obstacles crossing) and every passenger group standing, the
// HUD over it. Simulation only on the null backend, and with offscreen rendering.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/data_manager.h"
#include "game/game_scene.h"
#include "platform/backend/null/null_backend.h"
#include "platform/core/core.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/services/services.h"
#include "platform/setup/frame_systems.h"
#include "platform/store/application.h"
#include "platform/store/files.h"
#include "platform/store/prefs.h"
#include "platform/store/settings.h"
#include "run/rescue_car.h"
#include "run/rescue_repeat.h"
#include "run/rescue_scene.h"
#include "run/scene_man.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct LiveSegment {
    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<engine::Engine> engine;
    engine::Application application;
    engine::Settings settings;
    engine::Prefs prefs;
    engine::FakeServices fakes;
    int obstacles = 0;
    int groups = 0;

    explicit LiveSegment(std::unique_ptr<engine::Backend> b) : backend(std::move(b)) {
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

        lumen::DataManager* data = nullptr;
        for (int i = 0; i < 600 && !(data && data->init); ++i) {
            engine->Tick(kFrame);
            data = lumen::DataManager::Instance();
        }
        engine->Tick(kFrame);
        // The level whose first segment allows the most obstacles at once.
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
        lumen::SceneMan* man = lumen::SceneMan::Instance();
        man->InitScene();
        man->StartGame(1, false);
        lumen::RescueScene* scene = man->curScene.get();
        while (!scene->isStart) engine->Tick(kFrame);
        // The car parks where it stands, so the segment stays live for as long as we like.
        scene->curRepeat->car->IsActive = false;
        scene->curRepeat->car->sceneObject()->SetActive(false);
        for (int i = 0; i < 60 * 6; ++i) engine->Tick(kFrame);
        obstacles = scene->curRepeat->obstacleCount;
        groups = static_cast<int>(scene->curRepeat->topNPCs.size());
    }
};

void Frames(benchmark::State& state, LiveSegment& live) {
    for (auto _ : state) live.engine->Tick(kFrame);
    state.counters["obstacles"] = live.obstacles;
    state.counters["groups"] = live.groups;
}

void BM_LiveSegmentSimulation(benchmark::State& state) {
    LiveSegment live(std::make_unique<engine::NullBackend>());
    Frames(state, live);
}
BENCHMARK(BM_LiveSegmentSimulation)->Unit(benchmark::kMicrosecond);

void BM_LiveSegmentOffscreen(benchmark::State& state) {
    engine::sdl::OffscreenOptions options;
    options.assetsRoot = engine::Files::AssetsRoot();
    options.renderEveryFrame = true;
    std::string error;
    std::unique_ptr<engine::Backend> backend = engine::sdl::CreateOffscreenBackend(options, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    LiveSegment live(std::move(backend));
    Frames(state, live);
}
BENCHMARK(BM_LiveSegmentOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace
