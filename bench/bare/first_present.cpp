// The least an SDL2 program does to show a frame: open the game's window (720 x 1280 scaled
// to fit the desktop, as the game does), clear it once with the same renderer choice, present
// and quit. The yardstick for the game's launch to its first drawn frame.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "game_window.h"

int main(int argc, char** argv) {
    const bool software = argc > 1 && std::strcmp(argv[1], "--software") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "first_present: %s\n", SDL_GetError());
        return 1;
    }
    const BareWindow bare = OpenGameWindow("first present", software);
    SDL_Window* window = bare.window;
    SDL_Renderer* renderer = bare.renderer;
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
