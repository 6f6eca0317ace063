// Reading frames back out of SDL and saving them as PNG, for both backends.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/sdl_backend.h"

namespace engine::sdl {

Pixels PixelsOfSurface(SDL_Surface* surface);
// What the renderer has drawn since its last present.
Pixels PixelsOfRenderer(SDL_Renderer* renderer);
bool SavePixelsPng(const Pixels& pixels, const std::filesystem::path& file, std::string& error);

}  // namespace engine::sdl
