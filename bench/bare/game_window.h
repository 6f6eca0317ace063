#pragma once
// The game's window as the bare SDL2 programs open it: 720 x 1280 scaled to fit the desktop,
// as the game does, with the game's renderer choice (accelerated with vsync, else software).
#include <SDL.h>

#include <algorithm>

struct BareWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;  // null when either could not be made
};

inline BareWindow OpenGameWindow(const char* title, bool software) {
    SDL_Rect usable{0, 0, 720, 1280};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 720, 1280};
    const double scale = std::min({1.0, usable.w / 720.0, usable.h * 0.94 / 1280.0});
    BareWindow w;
    w.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                static_cast<int>(720 * scale), static_cast<int>(1280 * scale),
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w.window) return w;
    w.renderer = SDL_CreateRenderer(
        w.window, -1,
        software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    return w;
}
