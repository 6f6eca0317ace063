// The game's window without the game: the same SDL calls open the same window (720 x 1280
// scaled to fit the desktop, resizable, high-DPI) with the same renderer choice, and it is
// cleared and presented every frame for as long as the game is measured. What this program
// holds is SDL's, the window system's and the driver's; bench/memory.sh subtracts it from
// the game's to leave the game's own share.
//   window_loop [SECONDS]      (SDL_RENDER_DRIVER=software picks the renderer, as for the game)
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "window_loop: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Rect usable{0, 0, 720, 1280};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 720, 1280};
    const double scale = std::min({1.0, usable.w / 720.0, usable.h * 0.94 / 1280.0});
    SDL_Window* window =
        SDL_CreateWindow("window loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(720 * scale), static_cast<int>(1280 * scale),
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "window_loop: %s\n", SDL_GetError());
        return 1;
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
        SDL_RenderPresent(renderer);
        // Vsync holds the GL loop to the display; the software renderer needs its own pause.
        const Uint64 spent = SDL_GetTicks64() - frameStart;
        if (spent < 16) SDL_Delay(static_cast<Uint32>(16 - spent));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
