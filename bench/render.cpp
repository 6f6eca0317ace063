// Offscreen rendering of a full 720 x 1280 frame: 300 sprites (SVG art, rotated and tinted)
// and 50 text labels, through the same draw-list renderer the window uses.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/sdl/offscreen_backend.h"
#include "platform/store/files.h"

namespace {

using engine::Color;
using engine::DrawItem;
using engine::DrawList;
using engine::Vec2;

// Sprites as a run shows them: most upright (some mirrored, as cars facing the other way),
// every tenth turned at an angle (a tilting car, a spinning gem).
DrawList BuildFrame(int sprites, int texts, int salt, bool allTurned = false) {
    DrawList frame;
    frame.width = 720;
    frame.height = 1280;
    frame.background = Color::Hex("#4a4f5c");
    for (int i = 0; i < sprites; ++i) {
        const float cx = 40.0f + static_cast<float>((i * 37) % 640);
        const float cy = 40.0f + static_cast<float>((i * 91) % 1200);
        const float a = (allTurned || i % 10 == 0) ? static_cast<float>(i) * 0.37f : 0.0f;
        const float mirror = i % 4 == 1 ? -1.0f : 1.0f;
        const float w = 40, h = 80;
        const Vec2 ax = Vec2{std::cos(a) * w / 2, std::sin(a) * w / 2} * mirror;
        const Vec2 ay{-std::sin(a) * h / 2, std::cos(a) * h / 2};
        const Vec2 c{cx, cy};
        const Vec2 corners[4] = {c - ax - ay, c + ax - ay, c + ax + ay, c - ax + ay};
        char picture[16];
        std::snprintf(picture, sizeof picture, "Car/car%02d", 1 + i % 15);
        frame.AddQuad(corners, Color{1, 1, 1, i % 7 == 0 ? 0.6f : 1.0f}, picture);
    }
    for (int i = 0; i < texts; ++i) {
        DrawItem& t = frame.items.emplace_back();
        t.kind = DrawItem::Kind::Text;
        t.text = "Gold " + std::to_string(1000 + i * 17 + salt);
        t.rect = {static_cast<float>((i % 5) * 144), static_cast<float>((i / 5) * 128), 144, 60};
        t.fontSize = 26;
        t.bold = i % 2 == 0;
        t.outline = i % 3 == 0 ? Color::Hex("#1b2340") : Color::clear();
    }
    return frame;
}

void RenderFrames(benchmark::State& state, bool textsChange, bool allTurned) {
    engine::sdl::OffscreenOptions options;
    options.assetsRoot = engine::Files::AssetsRoot();
    options.renderEveryFrame = true;
    std::string error;
    auto backend = engine::sdl::CreateOffscreenBackend(options, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    const DrawList steady = BuildFrame(300, 50, 0, allTurned);
    backend->Present(engine::Frame::OfScreen(steady));  // rasterise the art and the texts once
    int frame = 0;
    double elapsed = 0;  // seconds spent rendering, for the per-frame figures
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (textsChange) {
            // A counter ticking on every label: every text is new each frame.
            backend->Present(engine::Frame::OfScreen(BuildFrame(300, 50, ++frame, allTurned)));
        } else {
            backend->Present(engine::Frame::OfScreen(steady));
        }
        elapsed += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["us_per_frame"] =
        benchmark::Counter(elapsed * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["share_of_16.7ms"] =
        benchmark::Counter(elapsed / (1.0 / 60.0), benchmark::Counter::kAvgIterations);
}

void BM_Frame300Sprites50Texts(benchmark::State& state) {
    RenderFrames(state, false, false);
}
void BM_Frame300Sprites50ChangingTexts(benchmark::State& state) {
    RenderFrames(state, true, false);
}
void BM_Frame300TurnedSprites50Texts(benchmark::State& state) {
    RenderFrames(state, false, true);
}

BENCHMARK(BM_Frame300Sprites50Texts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame300Sprites50ChangingTexts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame300TurnedSprites50Texts)->Unit(benchmark::kMicrosecond);

}  // namespace
