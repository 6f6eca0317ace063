// The game's window without the game: the same SDL calls open the same window (720 x 1280
// scaled to fit the desktop, resizable, high-DPI) with the same renderer choice, and every
// frame draws the kinds of thing a frame of the game draws (fills, tinted copies of a small
// picture, scaled, turned and clipped, and vertex-coloured triangles) for as long as the game is
// measured, so the driver builds the same pipelines for both. What this program holds is
// SDL's, the window system's and the driver's; bench/memory.sh subtracts it from the game's
// to leave the game's own share.
//   window_loop [SECONDS] [--clear-only]  (SDL_RENDER_DRIVER=software picks the renderer)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game_window.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

void DrawLikeAGameFrame(SDL_Renderer* renderer, SDL_Texture* picture) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0x7c, 0xcf, 0x6a, 255);
    const SDL_Rect grass{0, 0, 720, 200};
    SDL_RenderFillRect(renderer, &grass);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0x4a, 0x4f, 0x5c, 200);
    const SDL_Rect road{0, 200, 720, 600};
    SDL_RenderFillRect(renderer, &road);
    SDL_SetTextureColorMod(picture, 255, 200, 100);
    SDL_SetTextureAlphaMod(picture, 220);
    const SDL_FRect at{100, 100, 64, 64};
    SDL_RenderCopyF(renderer, picture, nullptr, &at);
    const SDL_FRect scaled{200, 100, 150, 90};
    SDL_RenderCopyF(renderer, picture, nullptr, &scaled);
    SDL_RenderCopyExF(renderer, picture, nullptr, &at, 90, nullptr, SDL_FLIP_HORIZONTAL);
    const SDL_Vertex triangle[3] = {{{300, 400}, {255, 0, 0, 255}, {0, 0}},
                                    {{500, 400}, {0, 255, 0, 200}, {1, 0}},
                                    {{400, 600}, {0, 0, 255, 255}, {0, 1}}};
    SDL_RenderGeometry(renderer, nullptr, triangle, 3, nullptr, 0);
    SDL_RenderGeometry(renderer, picture, triangle, 3, nullptr, 0);
    const SDL_Rect clip{0, 700, 720, 300};  // a scrolling list's viewport
    SDL_RenderSetClipRect(renderer, &clip);
    const SDL_FRect card{300, 650, 200, 200};
    SDL_RenderCopyF(renderer, picture, nullptr, &card);
    SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    const bool clearOnly = argc > 2 && std::strcmp(argv[2], "--clear-only") == 0;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "window_loop: %s\n", SDL_GetError());
        return 1;
    }
    const BareWindow bare = OpenGameWindow("window loop", false);
    SDL_Window* window = bare.window;
    SDL_Renderer* renderer = bare.renderer;
    if (!renderer) {
        std::fprintf(stderr, "window_loop: %s\n", SDL_GetError());
        return 1;
    }
    // Small pictures in the two layouts the game's come in: its texts' (ARGB) and its art's
    // (RGBA bytes, as SDL_image rasterises).
    SDL_Texture* pictures[2] = {};
    const Uint32 formats[2] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA32};
    for (int k = 0; k < 2; ++k) {
        pictures[k] = SDL_CreateTexture(renderer, formats[k], SDL_TEXTUREACCESS_STATIC, 64, 64);
        if (!pictures[k]) continue;
        static Uint32 pixels[64 * 64];
        for (int i = 0; i < 64 * 64; ++i) pixels[i] = (i % 64 < 32) ? 0xff3aa0ff : 0x80ffc83d;
        SDL_UpdateTexture(pictures[k], nullptr, pixels, 64 * 4);
        SDL_SetTextureBlendMode(pictures[k], SDL_BLENDMODE_BLEND);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::printf("window_loop: renderer %s\n", info.name);
    std::fflush(stdout);

    const Uint64 start = SDL_GetTicks64();
    const Uint64 end = start + static_cast<Uint64>(seconds * 1000);
    bool quit = false;
    while (!quit && SDL_GetTicks64() < end) {
        const Uint64 frameStart = SDL_GetTicks64();
        SDL_Event e;
        while (SDL_PollEvent(&e)) quit = quit || e.type == SDL_QUIT;
        SDL_SetRenderDrawColor(renderer, 0x1b, 0x23, 0x40, 255);
        SDL_RenderClear(renderer);
        for (SDL_Texture* picture : pictures)
            if (!clearOnly && picture) DrawLikeAGameFrame(renderer, picture);
        SDL_RenderPresent(renderer);
        // Vsync holds the GL loop to the display; the software renderer needs its own pause.
        const Uint64 spent = SDL_GetTicks64() - frameStart;
        if (spent < 16) SDL_Delay(static_cast<Uint32>(16 - spent));
    }
#if defined(__GLIBC__)
    // Beside the game's memory line (--log-level debug): what the two heaps hold apart.
    const struct mallinfo2 heap = mallinfo2();
    std::printf("window_loop: heap %.1f MB in use and %.1f MB free\n",
                static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20),
                static_cast<double>(heap.fordblks) / (1 << 20));
#endif
    for (SDL_Texture* picture : pictures)
        if (picture) SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
