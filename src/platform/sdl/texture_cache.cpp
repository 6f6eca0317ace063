#include "platform/sdl/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/resource_path.h"

namespace engine::sdl {
namespace {

// About 256 MB of RGBA before textures idle for a while are dropped.
constexpr std::uint64_t kPixelBudget = 64ull << 20;
constexpr std::uint64_t kIdleFrames = 120;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path assetsRoot)
    : renderer_(renderer), root_(std::move(assetsRoot)) {}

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

const TextureCache::File& TextureCache::Resolve(std::string_view path) {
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
    } else if (SDL_Surface* s = IMG_Load(file.path.c_str())) {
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

TextureCache::Image TextureCache::Get(std::string_view path, float drawWidth, float drawHeight) {
    const File& file = Resolve(path);
    if (file.path.empty() || file.natural.width <= 0 || file.natural.height <= 0) return {};

    int rasterWidth = 0;  // 0: the file's own size
    if (file.svg) {
        // Keep the document's aspect and cover the larger of the two drawn scales.
        const float scale = std::max(std::abs(drawWidth) / file.natural.width,
                                     std::abs(drawHeight) / file.natural.height);
        const int wanted = static_cast<int>(std::ceil(file.natural.width * scale));
        rasterWidth = RasterStep(std::clamp(wanted, 1, 4096));
    }
    std::string key = file.path.string() + '@' + std::to_string(rasterWidth);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUse = frame_;
        return it->second.image;
    }

    SDL_Surface* surface = nullptr;
    if (file.svg) {
        if (SDL_RWops* rw = SDL_RWFromFile(file.path.c_str(), "rb")) {
            surface = IMG_LoadSizedSVG_RW(rw, rasterWidth, 0);
            SDL_RWclose(rw);
        }
    } else {
        surface = IMG_Load(file.path.c_str());
    }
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
        pixels_ += static_cast<std::uint64_t>(entry.image.width) * entry.image.height;
    }
    entry.lastUse = frame_;
    auto image = entry.image;
    textures_.emplace(std::move(key), entry);
    return image;
}

void TextureCache::EndFrame() {
    ++frame_;
    if (pixels_ > kPixelBudget) Evict();
}

void TextureCache::Evict() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUse > kIdleFrames) {
            if (it->second.image.texture) {
                pixels_ -=
                    static_cast<std::uint64_t>(it->second.image.width) * it->second.image.height;
                SDL_DestroyTexture(it->second.image.texture);
            }
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Clear() {
    for (auto& [key, entry] : textures_) {
        if (entry.image.texture) SDL_DestroyTexture(entry.image.texture);
    }
    textures_.clear();
    pixels_ = 0;
}

}  // namespace engine::sdl
