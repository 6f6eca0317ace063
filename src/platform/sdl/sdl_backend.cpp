/*
 * Moves pixels between SDL and the plain Pixels struct, and holds the scripted events until a
 * backend collects them. Surfaces and renderer output are both brought to tightly packed RGBA, top
 * row first, which At and SavePixelsPng rely on. A failed read yields an empty Pixels, and
 * SavePixelsPng reports that as no frame.
 */
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/sdl/pixel_readback.h"

namespace engine::sdl {

Pixels::Rgba Pixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // Rows are stored from the top while y counts from the bottom: in a frame 1280 high, y = 0 is
    // row 1279.
    const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void SdlBackend::TakeInjected(std::vector<BackendEvent>& out) {
    out.insert(out.end(), injected_.begin(), injected_.end());
    injected_.clear();
}

Pixels PixelsOfSurface(SDL_Surface* surface) {
    Pixels out;
    if (!surface) return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        // SDL may pad its rows, so the source steps by pitch, while the copy takes just w * 4
        // bytes.
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
        std::copy(src, src + rgba->w * 4,
                  out.rgba.begin() + static_cast<ptrdiff_t>(row) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

Pixels PixelsOfRenderer(SDL_Renderer* renderer) {
    Pixels out;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return out;
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) !=
        0) {
        // `out` already has its size set, so a fresh value is returned to keep the failed read
        // empty.
        return {};
    }
    return out;
}

bool SavePixelsPng(const Pixels& pixels, const std::filesystem::path& file, std::string& error) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        error = "there is no frame to save";
        return false;
    }
    // The screen is opaque; the PNG is RGB so viewers do not show a checkerboard.
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(pixels.rgba.data()), pixels.width, pixels.height, 32, pixels.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* rgb = rgba ? SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    bool ok = false;
    if (!rgb) {
        error = SDL_GetError();
    } else if (IMG_SavePNG(rgb, file.string().c_str()) != 0) {
        error = "cannot write " + file.string() + ": " + IMG_GetError();
    } else {
        ok = true;
    }
    // `rgba` only borrows the vector's memory, so freeing it leaves the pixels alone.
    // SDL_FreeSurface ignores null, which covers the failed conversions.
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(rgba);
    return ok;
}

}  // namespace engine::sdl
