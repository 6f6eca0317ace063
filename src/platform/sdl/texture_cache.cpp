#include "platform/sdl/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/resource_path.h"
#include "platform/sdl/background_rasteriser.h"
#include "platform/sdl/svg_size.h"

namespace engine::sdl {
namespace {

// Caps raster widths and exact drawn sides. RasterStep's step at 4096 is 512, which divides it, so
// stepping a capped width cannot push it past the cap.
constexpr int kMaxSide = 4096;

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values, which a plain char can hold, hence the
    // unsigned char parameter.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Counts four bytes a pixel. Keep adds and Evict subtracts by this same sum, so bytes_ stays
// balanced. The sides are widened before the multiplication so that it cannot overflow an int.
std::uint64_t BytesOf(const TextureCache::Image& image) {
    return static_cast<std::uint64_t>(image.width) * static_cast<std::uint64_t>(image.height) * 4;
}

bool Opaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    // False is the cautious answer: a surface that cannot be scanned as 32-bit pixels must not be
    // taken to hide what lies behind it.
    if (s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        // Rows are found by pitch, not by width, because SDL may pad them.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] & s->format->Amask) != s->format->Amask) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(s);
    return opaque;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path assetsRoot,
                           std::uint64_t budgetBytes, bool rasteriseInBackground)
    : renderer_(renderer), root_(std::move(assetsRoot)), budget_(budgetBytes) {
    if (rasteriseInBackground) background_ = std::make_unique<BackgroundRasteriser>();
}

TextureCache::~TextureCache() {
    background_.reset();  // its finished surfaces are freed with it
    Clear();
}

// Rounds up to a multiple of an eighth of the largest power of two in the width, but of 4 at
// least, so a tween hits a few shared widths. For 300, bits is 8 and the step 32, giving 320; for
// 9 the step is 4, giving 12. Widths up to 8 are kept, with 1 as the minimum.
int TextureCache::RasterStep(int width) {
    if (width <= 8) return std::max(width, 1);
    int bits = 0;
    while ((1 << (bits + 1)) <= width) ++bits;
    const int step = std::max(4, 1 << std::max(0, bits - 3));
    return (width + step - 1) / step * step;
}

// Takes the larger scale so that neither side is stretched up: a 100 x 50 document drawn at 200 x
// 150 has scales 2 and 3 and gets width 300. Negative draw sizes count by their magnitude.
int TextureCache::RasterWidth(Size natural, float drawWidth, float drawHeight) {
    if (natural.width <= 0 || natural.height <= 0) return 1;
    const float scale = std::max(std::abs(drawWidth) / static_cast<float>(natural.width),
                                 std::abs(drawHeight) / static_cast<float>(natural.height));
    return std::clamp(static_cast<int>(std::lround(static_cast<float>(natural.width) * scale)), 1,
                      kMaxSide);
}

// Looks a path up on disk once and remembers the outcome, failures included, so a missing picture
// costs one search and one warning. Nothing erases from files_, and unordered_map keeps element
// references valid as it grows, so callers may hold the returned File.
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
    // A given extension is tried as it stands first. The others are appended, not swapped in, so a
    // name with a dot in it keeps its whole name.
    if (ext == ".svg" || ext == ".png") candidates.push_back(base);
    candidates.push_back(base.string() + ".svg");
    candidates.push_back(base.string() + ".png");
    for (const auto& c : candidates) {
        std::error_code ec;
        // The error_code overload makes an unreadable folder count as not found instead of
        // throwing.
        if (std::filesystem::is_regular_file(c, ec)) {
            file.path = c;
            file.svg = Lower(c.extension().string()) == ".svg";
            break;
        }
    }
    if (file.path.empty()) {
        Log::Warning("texture: no image for \"" + key + "\" under " + root_.string());
    } else if (auto svg = file.svg ? ReadSvgFileSize(file.path) : std::nullopt) {
        // At least 1 on each side, since Get returns nothing for a picture with a zero side.
        file.natural = {std::max(1, static_cast<int>(std::lround(svg->width))),
                        std::max(1, static_cast<int>(std::lround(svg->height)))};
    } else if (SDL_Surface* s = IMG_Load(file.path.c_str())) {
        // A PNG, or an SVG whose size only the rasteriser knows.
        file.natural = {s->w, s->h};
        SDL_FreeSurface(s);
    } else {
        Log::Warning("texture: cannot read " + file.path.string() + ": " + IMG_GetError());
        // An empty path marks the file as unusable, and Get then returns an empty Image without
        // trying again.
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
        rasterWidth = RasterWidth(file.natural, w, h);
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

    if (!file.svg) {
        SDL_Surface* surface = IMG_Load(file.path.c_str());
        if (surface && mirror) MirrorSurface(surface, mirror);
        return Keep(std::move(key), surface, file);
    }
    RasterJob job{key, file.path, rasterWidth, width, height, mirror};
    if (background_ && width > 0 &&
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) >=
            kBackgroundPixels) {
        // Large art is rasterised on the worker; until it is done the picture shows from
        // a quick quarter-size raster (or any texture it already has), drawn scaled.
        if (pending_.insert(key).second) background_->Submit(std::move(job));
        if (auto it = textures_.find(file.latest); !file.latest.empty() && it != textures_.end()) {
            it->second.lastUse = frame_;
            return it->second.image;
        }
        const int quick = std::max(1, rasterWidth / 2);
        std::string quickKey = keyOf(quick, 0);
        if (auto it = textures_.find(quickKey); it != textures_.end()) {
            it->second.lastUse = frame_;
            return it->second.image;
        }
        // Its height rounded down, so an opaque picture stays opaque to its last row.
        const int quickHeight = std::max(1, quick * file.natural.height / file.natural.width);
        file.quick = quickKey;
        return Keep(std::move(quickKey),
                    Rasterise({{}, file.path, quick, quick, quickHeight, mirror}), file);
    }
    file.latest = key;
    return Keep(std::move(key), Rasterise(job), file);
}

void TextureCache::Adopt(std::string_view path, int width, int height, SDL_Surface* surface) {
    File& file = Resolve(path);
    if (!surface) return;
    if (file.path.empty() || !file.svg) {
        SDL_FreeSurface(surface);
        return;
    }
    std::string key =
        file.path.string() + '@' + std::to_string(width) + 'x' + std::to_string(height) + "~0";
    if (!file.rastered) file.firstRaster = frame_;
    file.rastered = true;
    file.latest = key;
    Keep(std::move(key), surface, file);
}

void TextureCache::Want(std::string_view path) {
    Resolve(path).wanted = frame_;
    wantsFrame_ = frame_;
}

TextureCache::Image TextureCache::Keep(std::string key, SDL_Surface* surface, const File& file) {
    Entry entry;
    entry.file = &file;
    if (surface) {
        entry.image.opaque = Opaque(surface);
        // Room first: the old screen's art goes before the new screen's is made, not after.
        Evict(static_cast<std::uint64_t>(surface->w) * static_cast<std::uint64_t>(surface->h) * 4,
              true);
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
    auto [it, added] = textures_.try_emplace(std::move(key), entry);
    if (!added) {  // a raster from the worker over one made meanwhile
        if (it->second.image.texture) {
            bytes_ -= BytesOf(it->second.image);
            SDL_DestroyTexture(it->second.image.texture);
        }
        it->second = entry;
    }
    return image;
}

void TextureCache::TakeBackgroundWork() {
    if (!background_) return;
    for (BackgroundRasteriser::Done& done : background_->TakeDone()) {
        pending_.erase(done.key);
        const std::string path = done.key.substr(0, done.key.rfind('@'));
        File* source = nullptr;
        for (auto& [name, file] : files_) {
            if (file.path != path) continue;
            file.latest = done.key;
            // The quick raster stood in until now; from the next frame on the worker's shows.
            if (auto it = textures_.find(file.quick); !file.quick.empty() && it != textures_.end())
                Drop(it);
            file.quick.clear();
            source = &file;
        }
        if (source) {
            Keep(std::move(done.key), done.surface, *source);
        } else {
            SDL_FreeSurface(done.surface);
        }
    }
}

void TextureCache::EndFrame() {
    TakeBackgroundWork();
    ++frame_;
    Evict(0, false);
}

void TextureCache::Evict(std::uint64_t incoming, bool withinFrame) {
    if (bytes_ + incoming <= budget_) return;
    // Least recently used first. What the frame just drawn used stays, or the next frame
    // would rasterise it again; within a frame that said what it shows, only that stays.
    const bool wantsKnown = withinFrame && wantsFrame_ == frame_;
    std::vector<std::pair<std::uint64_t, Textures::iterator>> idle;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        const Entry& entry = it->second;
        const bool spared = wantsKnown ? entry.lastUse == frame_ || Showing(it->first, entry)
                                       : entry.lastUse + 1 >= frame_;
        if (!spared) idle.emplace_back(entry.lastUse, it);
    }
    std::sort(idle.begin(), idle.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [lastUse, it] : idle) {
        if (bytes_ + incoming <= budget_) break;
        Drop(it);
    }
}

bool TextureCache::Showing(const std::string& key, const Entry& entry) const {
    const File& file = *entry.file;
    if (file.wanted != frame_) return false;
    // Of a picture that keeps changing size (a panel scaling in), only the sizes it can show
    // now: the one drawn last frame, its newest exact raster and its stand-in. The in-between
    // sizes it went through would otherwise all be held past the budget.
    return entry.lastUse + 1 == frame_ || key == file.latest || key == file.quick || !file.svg;
}

void TextureCache::Drop(Textures::iterator it) {
    if (it->second.image.texture) {
        bytes_ -= BytesOf(it->second.image);
        SDL_DestroyTexture(it->second.image.texture);
    }
    textures_.erase(it);
}

// Leaves files_ and pending_ alone, so paths are not searched again and a raster still on the
// worker is taken in when it is done.
void TextureCache::Clear() {
    for (auto& [key, entry] : textures_) {
        if (entry.image.texture) SDL_DestroyTexture(entry.image.texture);
    }
    textures_.clear();
    bytes_ = 0;
}

}  // namespace engine::sdl
