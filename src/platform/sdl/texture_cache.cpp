#include "platform/sdl/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/resource_path.h"
#include "platform/sdl/svg_size.h"

namespace engine::sdl {
namespace {

constexpr int kMaxSide = 4096;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::uint64_t BytesOf(const TextureCache::Image& image) {
    return static_cast<std::uint64_t>(image.width) * static_cast<std::uint64_t>(image.height) * 4;
}

// Mirrors a 32-bit surface in place: left to right, top to bottom or both (SDL_FLIP_ bits).
void Mirror(SDL_Surface* s, int mirror) {
    if (s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) return;
    auto* pixels = static_cast<std::uint8_t*>(s->pixels);
    if (mirror & SDL_FLIP_HORIZONTAL) {
        for (int y = 0; y < s->h; ++y) {
            auto* row =
                reinterpret_cast<std::uint32_t*>(pixels + static_cast<size_t>(y) * s->pitch);
            std::reverse(row, row + s->w);
        }
    }
    if (mirror & SDL_FLIP_VERTICAL) {
        for (int top = 0, bottom = s->h - 1; top < bottom; ++top, --bottom) {
            std::swap_ranges(pixels + static_cast<size_t>(top) * s->pitch,
                             pixels + static_cast<size_t>(top) * s->pitch + s->w * 4,
                             pixels + static_cast<size_t>(bottom) * s->pitch);
        }
    }
    SDL_UnlockSurface(s);
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path assetsRoot,
                           std::uint64_t budgetBytes)
    : renderer_(renderer), root_(std::move(assetsRoot)), budget_(budgetBytes) {}

TextureCache::~TextureCache() {
    Clear();
}

int TextureCache::RasterStep(int width) {
    if (width <= 8) return std::max(width, 1);
    int bits = 0;
    while ((1 << (bits + 1)) <= width) ++bits;
    const int step = std::max(4, 1 << std::max(0, bits - 3));
    return (width + step - 1) / step * step;
}

TextureCache::File& TextureCache::Resolve(std::string_view path) {
    std::string key(path);
    if (auto it = files_.find(key); it != files_.end()) return it->second;

    File file;
    if (!IsSafeResourcePath(key)) {
        Log::Warning("texture: refusing resource path \"" + key + "\"");
        return files_.emplace(std::move(key), std::move(file)).first->second;
    }
    const std::filesystem::path base = root_ / key;
    std::vector<std::filesystem::path> candidates;
    const std::string ext = Lower(base.extension().string());
    if (ext == ".svg" || ext == ".png") candidates.push_back(base);
    candidates.push_back(base.string() + ".svg");
    candidates.push_back(base.string() + ".png");
    for (const auto& c : candidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(c, ec)) {
            file.path = c;
            file.svg = Lower(c.extension().string()) == ".svg";
            break;
        }
    }
    if (file.path.empty()) {
        Log::Warning("texture: no image for \"" + key + "\" under " + root_.string());
    } else if (auto svg = file.svg ? ReadSvgFileSize(file.path) : std::nullopt) {
        file.natural = {std::max(1, static_cast<int>(std::lround(svg->width))),
                        std::max(1, static_cast<int>(std::lround(svg->height)))};
    } else if (SDL_Surface* s = IMG_Load(file.path.c_str())) {
        // A PNG, or an SVG whose size only the rasteriser knows.
        file.natural = {s->w, s->h};
        SDL_FreeSurface(s);
    } else {
        Log::Warning("texture: cannot read " + file.path.string() + ": " + IMG_GetError());
        file.path.clear();
    }
    return files_.emplace(std::move(key), std::move(file)).first->second;
}

TextureCache::Size TextureCache::NaturalSize(std::string_view path) {
    return Resolve(path).natural;
}

TextureCache::Image TextureCache::Get(std::string_view path, float drawWidth, float drawHeight,
                                      int mirror) {
    File& file = Resolve(path);
    if (file.path.empty() || file.natural.width <= 0 || file.natural.height <= 0) return {};
    mirror &= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;

    // SVGs: the raster width covering the larger of the two drawn scales at the document's
    // aspect, and the exact drawn size the raster is brought to. PNGs: their own size.
    int rasterWidth = 0, width = 0, height = 0;
    if (file.svg) {
        const float w = std::abs(drawWidth), h = std::abs(drawHeight);
        const float scale = std::max(w / file.natural.width, h / file.natural.height);
        rasterWidth =
            std::clamp(static_cast<int>(std::lround(file.natural.width * scale)), 1, kMaxSide);
        width = std::clamp(static_cast<int>(std::lround(w)), 1, kMaxSide);
        height = std::clamp(static_cast<int>(std::lround(h)), 1, kMaxSide);
    }
    auto keyOf = [&](int w, int h) {
        return file.path.string() + '@' + std::to_string(w) + 'x' + std::to_string(h) + '~' +
               std::to_string(mirror);
    };
    std::string key = keyOf(width, height);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUse = frame_;
        return it->second.image;
    }
    if (file.svg) {
        // A size this picture was not wanted at in the last frame may be one step of a tween
        // scaling it: once the picture has textures from earlier frames, such a size comes in
        // steps (drawn scaled) and gets its own raster when it is wanted two frames running.
        // The sizes of its first frame (several copies of one picture) are all exact.
        if (file.missedFrame != frame_) {
            file.missedBefore.clear();
            if (file.missedFrame + 1 == frame_) file.missedBefore.swap(file.missedNow);
            file.missedNow.clear();
            file.missedFrame = frame_;
        }
        const std::pair size{width, height};
        const bool steady = std::find(file.missedBefore.begin(), file.missedBefore.end(), size) !=
                            file.missedBefore.end();
        file.missedNow.push_back(size);
        if (file.rastered && file.firstRaster != frame_ && !steady) {
            rasterWidth = RasterStep(rasterWidth);
            width = height = 0;
            key = keyOf(rasterWidth, 0);
            if (auto it = textures_.find(key); it != textures_.end()) {
                it->second.lastUse = frame_;
                return it->second.image;
            }
        }
        if (!file.rastered) file.firstRaster = frame_;
        file.rastered = true;
    }

    SDL_Surface* surface = nullptr;
    if (file.svg) {
        if (SDL_RWops* rw = SDL_RWFromFile(file.path.c_str(), "rb")) {
            surface = IMG_LoadSizedSVG_RW(rw, rasterWidth, 0);
            SDL_RWclose(rw);
        }
        // Drawn at another aspect than the document's (a squashed shadow), or a pixel off
        // from rounding: brought to the drawn size once here, not at every copy.
        if (surface && width > 0 && (surface->w != width || surface->h != height)) {
            SDL_Surface* exact =
                SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, surface->format->format);
            if (exact && SDL_SoftStretchLinear(surface, nullptr, exact, nullptr) == 0) {
                SDL_FreeSurface(surface);
                surface = exact;
            } else if (exact) {
                SDL_FreeSurface(exact);
            }
        }
    } else {
        surface = IMG_Load(file.path.c_str());
    }
    if (surface && mirror) Mirror(surface, mirror);
    Entry entry;
    if (surface) {
        entry.image.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        entry.image.width = surface->w;
        entry.image.height = surface->h;
        SDL_FreeSurface(surface);
    }
    if (!entry.image.texture) {
        Log::Warning("texture: cannot rasterise " + file.path.string() + ": " + SDL_GetError());
        entry.image = {};
    } else {
        SDL_SetTextureBlendMode(entry.image.texture, SDL_BLENDMODE_BLEND);
        bytes_ += BytesOf(entry.image);
    }
    entry.lastUse = frame_;
    auto image = entry.image;
    textures_.emplace(std::move(key), entry);
    return image;
}

void TextureCache::EndFrame() {
    ++frame_;
    if (bytes_ > budget_) Evict();
}

void TextureCache::Evict() {
    // Least recently used first; what the frame just drawn used stays, or the next frame
    // would rasterise it again.
    std::vector<std::pair<std::uint64_t, std::string>> idle;
    for (const auto& [key, entry] : textures_) {
        if (entry.lastUse + 1 < frame_) idle.emplace_back(entry.lastUse, key);
    }
    std::sort(idle.begin(), idle.end());
    for (const auto& [lastUse, key] : idle) {
        if (bytes_ <= budget_) break;
        auto it = textures_.find(key);
        if (it->second.image.texture) {
            bytes_ -= BytesOf(it->second.image);
            SDL_DestroyTexture(it->second.image.texture);
        }
        textures_.erase(it);
    }
}

void TextureCache::Clear() {
    for (auto& [key, entry] : textures_) {
        if (entry.image.texture) SDL_DestroyTexture(entry.image.texture);
    }
    textures_.clear();
    bytes_ = 0;
}

}  // namespace engine::sdl
