// The game's frames beside a bare SDL2 program doing the least the same picture needs, run in
// turn (game, bare, game, bare ...) so a machine that speeds up or slows down moves both:
// - a busy run frame and a garage frame against a loop copying the same rectangles 1:1 with
//   the same software renderer (the same art at each item's drawn size, no scaling, SDL's
//   own clipping), the floor for that picture;
// - the first frame (the scene built and the splash drawn) against opening the renderer and
//   presenting once.
// Each prints the two figures and their ratio (game_over_bare). Under callgrind, collect
// DrawGameFrame and DrawBareFrame alone (--toggle-collect) for instruction counts.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game_screens.h"
#include "platform/sdl/offscreen_backend.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::DrawItem;
using engine::DrawList;
using engine::sdl::OffscreenBackend;
using engine::sdl::OffscreenOptions;

std::unique_ptr<OffscreenBackend> MakeBackend() {
    OffscreenOptions options;
    options.assetsRoot = engine::Files::AssetsRoot();
    options.renderEveryFrame = true;  // every frame is built and drawn, as in a window
    auto backend = std::make_unique<OffscreenBackend>(options);
    if (!backend->ok()) return nullptr;
    return backend;
}

// The least an SDL program does to show the same rectangles: one copy each, 1:1, of the same
// art rasterised by SDL_image at the drawn size (flat colour as a filled rectangle, text as a
// translucent box of its size), left for SDL to clip.
class BareLoop {
  public:
    BareLoop(const DrawList& list, engine::sdl::DrawListRenderer& game,
             const std::filesystem::path& assets)
        : height_(list.height) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, list.width, list.height, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        for (const DrawItem& item : list.items) {
            engine::Rect r;
            if (item.kind == DrawItem::Kind::Text) {
                r = game.TextBounds(item);
            } else if (item.kind == DrawItem::Kind::Triangles && !item.vertices.empty()) {
                float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
                for (const auto& v : item.vertices) {
                    x0 = std::min(x0, v.position.x);
                    x1 = std::max(x1, v.position.x);
                    y0 = std::min(y0, v.position.y);
                    y1 = std::max(y1, v.position.y);
                }
                r = {x0, y0, x1 - x0, y1 - y0};
            }
            const int w = static_cast<int>(std::lround(r.width));
            const int h = static_cast<int>(std::lround(r.height));
            if (w <= 0 || h <= 0) continue;
            const SDL_Rect dst{static_cast<int>(std::lround(r.x)),
                               height_ - static_cast<int>(std::lround(r.y)) - h, w, h};
            SDL_Texture* texture = nullptr;
            if (item.kind == DrawItem::Kind::Triangles && !item.image.empty()) {
                texture = Art(assets / (item.image + ".svg"), w, h);
            } else {
                texture = Box(w, h, item.kind == DrawItem::Kind::Text ? 0x80ffffffu : 0xff8090a0u);
            }
            if (texture) copies_.push_back({texture, dst});
        }
    }
    ~BareLoop() {
        for (SDL_Texture* t : owned_) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    BareLoop(const BareLoop&) = delete;
    BareLoop& operator=(const BareLoop&) = delete;

    void Draw() {
        SDL_SetRenderDrawColor(renderer_, 40, 40, 60, 255);
        SDL_RenderClear(renderer_);
        for (const auto& [texture, dst] : copies_)
            SDL_RenderCopy(renderer_, texture, nullptr, &dst);
        SDL_RenderPresent(renderer_);
    }
    size_t copies() const { return copies_.size(); }

  private:
    SDL_Texture* Keep(SDL_Texture* t) {
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            owned_.push_back(t);
        }
        return t;
    }
    SDL_Texture* Art(const std::filesystem::path& file, int w, int h) {
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        if (!rw) return nullptr;
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
        if (!s) return nullptr;
        if (s->w != w || s->h != h) {  // drawn at another aspect: brought to it once
            SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
            SDL_SoftStretchLinear(s, nullptr, exact, nullptr);
            SDL_FreeSurface(s);
            s = exact;
        }
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        return Keep(t);
    }
    SDL_Texture* Box(int w, int h, Uint32 argb) {
        SDL_Texture* t =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        std::vector<Uint32> pixels(static_cast<size_t>(w) * h, argb);
        if (t) SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
        return Keep(t);
    }

    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<SDL_Texture*> owned_;
    std::vector<std::pair<SDL_Texture*, SDL_Rect>> copies_;
};

// The pair's figures per iteration in `unit`, and the ratio the goal is set on.
void ReportPair(benchmark::State& state, double gameSeconds, double bareSeconds,
                const std::string& unit, double perSecond) {
    using C = benchmark::Counter;
    state.counters["game_" + unit] = C(gameSeconds * perSecond, C::kAvgIterations);
    state.counters["bare_" + unit] = C(bareSeconds * perSecond, C::kAvgIterations);
    state.counters["game_over_bare"] = bareSeconds > 0 ? gameSeconds / bareSeconds : 0;
}

[[gnu::noinline]] void DrawGameFrame(OffscreenBackend& backend, engine::Frame frame) {
    backend.Present(std::move(frame));
    backend.RenderPending();
}

[[gnu::noinline]] void DrawBareFrame(BareLoop& bare) {
    bare.Draw();
}

void Paired(benchmark::State& state, bool busyRun) {
    auto backend = MakeBackend();
    if (!backend) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    OffscreenBackend* drawer = backend.get();
    bench::GameScreens game(std::move(backend));
    game.ToGarage();
    if (busyRun && !game.ToBusyRun()) {
        state.SkipWithError("the run did not start");
        return;
    }
    const DrawList list = drawer->lastFrame().screen;
    BareLoop bare(list, drawer->renderer(), engine::Files::AssetsRoot());
    // Art and texts rasterised before timing, to the sizes they settle at.
    for (int i = 0; i < 3; ++i) {
        drawer->Present(engine::Frame::OfScreen(list));
        drawer->RenderPending();
    }
    double gameSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        // The copy stands in for the frame the render step moves in; it is not timed.
        engine::Frame frame = engine::Frame::OfScreen(list);
        const auto t0 = Clock::now();
        DrawGameFrame(*drawer, std::move(frame));
        const auto t1 = Clock::now();
        DrawBareFrame(bare);
        const auto t2 = Clock::now();
        gameSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    ReportPair(state, gameSeconds, bareSeconds, "us", 1e6);
    using C = benchmark::Counter;
    state.counters["share_of_16.7ms"] = C(gameSeconds / (1.0 / 60.0), C::kAvgIterations);
    state.counters["items"] = static_cast<double>(list.items.size());
    state.counters["copies"] = static_cast<double>(bare.copies());
    const auto& drawn = drawer->renderer().stats();
    state.counters["geometry_calls"] = drawn.geometryCalls;
    state.counters["rect_copies"] = drawn.rectanglesCopied;
    state.counters["skipped"] = drawn.itemsSkipped;
    if (busyRun) state.counters["obstacles"] = game.obstacles;
}

void BM_BusyRunFrameVsBareLoop(benchmark::State& state) {
    Paired(state, true);
}
BENCHMARK(BM_BusyRunFrameVsBareLoop)->Unit(benchmark::kMillisecond);

void BM_GarageFrameVsBareLoop(benchmark::State& state) {
    Paired(state, false);
}
BENCHMARK(BM_GarageFrameVsBareLoop)->Unit(benchmark::kMillisecond);

[[gnu::noinline]] void FirstGameFrame() {
    auto backend = MakeBackend();
    OffscreenBackend* drawer = backend.get();
    bench::GameScreens game(std::move(backend));
    game.engine->Tick(bench::kFrame);
    drawer->RenderPending();
}

[[gnu::noinline]] void FirstBareFrame() {
    SDL_Init(0);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, 40, 40, 60, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
}

// From nothing to the first drawn frame, offscreen (the window figure is the whole-process
// pair `lumenroad --frames 1` against bench/bare/first_present under a display).
void BM_FirstFrameVsBarePresent(benchmark::State& state) {
    double gameSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        FirstGameFrame();
        const auto t1 = Clock::now();
        FirstBareFrame();
        const auto t2 = Clock::now();
        gameSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    ReportPair(state, gameSeconds, bareSeconds, "ms", 1e3);
}
BENCHMARK(BM_FirstFrameVsBarePresent)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
