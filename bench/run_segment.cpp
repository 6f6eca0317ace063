// One frame of a live road segment of the real game: the busiest segment of the tables, started
// from the garage's start button, with its road full (maxObstacle obstacles crossing) and every
// passenger group standing, the run HUD over it. Simulation only on the null backend, and with
// offscreen rendering (the frame a player sees, drawn at every tick).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game_screens.h"
#include "platform/backend/null/null_backend.h"

namespace {

void Frames(benchmark::State& state, std::unique_ptr<engine::Backend> backend) {
    bench::GameScreens live(std::move(backend));
    live.ToGarage();
    if (!live.ToBusyRun()) {
        state.SkipWithError("the run did not start");
        return;
    }
    for (auto _ : state) live.engine->Tick(bench::kFrame);
    state.counters["obstacles"] = live.obstacles;
    state.counters["groups"] = live.groups;
}

void BM_LiveSegmentSimulation(benchmark::State& state) {
    Frames(state, std::make_unique<engine::NullBackend>());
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
    Frames(state, std::move(backend));
}
BENCHMARK(BM_LiveSegmentOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace
