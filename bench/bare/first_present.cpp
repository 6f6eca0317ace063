// The least an SDL2 program does to show a frame: open the game's window (720 x 1280 scaled
// to fit the desktop, as the game does), clear it once with the same renderer choice, present
// and quit. The yardstick for the game's launch to its first drawn frame.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool software = argc > 1 && std::strcmp(argv[1], "--software") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "first_present: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Rect usable{0, 0, 720, 1280};
    SDL_GetDisplayUsableBounds(0, &usable);
    const double scale = std::min({1.0, usable.w / 720.0, usable.h * 0.94 / 1280.0});
    SDL_Window* window =
        SDL_CreateWindow("first present", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(720 * scale), static_cast<int>(1280 * scale),
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1,
                                    software ? SDL_RENDERER_SOFTWARE
                                             : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "first_present: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 40, 40, 60, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
