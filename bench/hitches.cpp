// Frame times a player feels: the game from launch, drawn at every frame offscreen, the bot
// playing (the garage, runs, result panels) for two minutes of game time. Reports the first
// frame, the longest frame after the splash and how many frames took over 33 ms (two frames
// at 60 fps), with large art rasterised on a worker as the window does, and all at once on
// the main thread as screenshots do.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "game/autoplay.h"
#include "game_screens.h"
#include "platform/sdl/offscreen_backend.h"
#include "rewards/splash.h"

namespace {

using Clock = std::chrono::steady_clock;

void Session(benchmark::State& state, bool background) {
    double first = 0, longest = 0, slow = 0, frames = 0, textureBytes = 0;
    for (auto _ : state) {
        engine::sdl::OffscreenOptions options;
        options.assetsRoot = engine::Files::AssetsRoot();
        options.renderEveryFrame = true;
        options.rasteriseInBackground = background;
        const auto start = Clock::now();
        auto backend = std::make_unique<engine::sdl::OffscreenBackend>(options);
        engine::sdl::TextureCache& textures = backend->renderer().textures();
        bench::GameScreens game(std::move(backend));
        lumen::InstallAutoplay(*game.engine);
        bool splash = true;
        for (int i = 0; i < 60 * 120; ++i) {
            const auto t0 = Clock::now();
            game.engine->Tick(bench::kFrame);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            if (i == 0)
                first = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            textureBytes = std::max(textureBytes, static_cast<double>(textures.bytes()));
            splash = splash && engine::FindObjectOfType<lumen::Splash>() != nullptr;
            if (splash) continue;
            longest = std::max(longest, ms);
            slow += ms > 33.0;
            ++frames;
        }
    }
    state.counters["first_frame_ms"] = first;
    state.counters["longest_after_splash_ms"] = longest;
    state.counters["frames_over_33ms"] = slow;
    state.counters["frames"] = frames;
    state.counters["peak_texture_MB"] = textureBytes / (1 << 20);
}

void BM_SessionHitchesBackgroundRaster(benchmark::State& state) {
    Session(state, true);
}
BENCHMARK(BM_SessionHitchesBackgroundRaster)->Unit(benchmark::kSecond)->Iterations(1);

void BM_SessionHitchesMainThreadRaster(benchmark::State& state) {
    Session(state, false);
}
BENCHMARK(BM_SessionHitchesMainThreadRaster)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
