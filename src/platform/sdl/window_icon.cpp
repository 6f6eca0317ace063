/*
 * Rasterises the game's SVG icon into a surface and hands that surface to the window. The two
 * steps share only the surface and the error text, so the first may run away from the window's
 * thread.
 */
#include "platform/sdl/window_icon.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "platform/core/log.h"

namespace engine::sdl {

SDL_Surface* RasteriseWindowIcon(const std::filesystem::path& assetsRoot, std::string& error) {
    // Desktops scale the icon down themselves; 128 px looks sharp on a high-density panel.
    constexpr int kSize = 128;
    const std::filesystem::path file = assetsRoot / kWindowIconPath;
    SDL_Surface* icon = nullptr;
    if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
        icon = IMG_LoadSizedSVG_RW(rw, kSize, kSize);
        // The SVG loader leaves the stream open, so it is closed here whether or not decoding
        // worked.
        SDL_RWclose(rw);
    }
    // Reached with null both when the file will not open and when its SVG will not decode.
    if (!icon) error = "no icon from " + file.string() + ": " + SDL_GetError();
    return icon;
}

void SetWindowIcon(SDL_Window* window, SDL_Surface* icon, const std::string& error) {
    if (!icon) {
        Log::Warning("window: " + error);
        return;
    }
    SDL_SetWindowIcon(window, icon);
}

}  // namespace engine::sdl
