// Image textures for one SDL renderer: SVG art rasterised at the size it is drawn, PNG loaded
// once, both cached by (file, size, mirroring) within a memory budget, least recently used
// out first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine::sdl {

class BackgroundRasteriser;

class TextureCache {
  public:
    // 14 MB of RGBA: a run and the panel over it, or the garage and its panels. Less, and
    // art a screen comes back to is rasterised again while it shows (hitches at 12-13 MB).
    static constexpr std::uint64_t kDefaultBudget = 14ull << 20;
    // Art of at least this many pixels goes to the worker when there is one (a tenth of the
    // screen: 5-10 ms of rasterising and more).
    static constexpr std::uint64_t kBackgroundPixels = 90'000;

    // assetsRoot is the folder resource paths are relative to. The renderer must outlive
    // the cache. Beyond budgetBytes of pixels, textures not drawn in the last frame go (and
    // within a frame, those of pictures it does not show: see Want).
    // With rasteriseInBackground, large art is rasterised on a worker thread and shows from
    // a quick quarter-size raster until it is ready (a window); without, every picture is
    // exact the frame it is asked for (screenshots and tests see the same frame every time).
    TextureCache(SDL_Renderer* renderer, std::filesystem::path assetsRoot,
                 std::uint64_t budgetBytes = kDefaultBudget, bool rasteriseInBackground = false);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Image {
        SDL_Texture* texture = nullptr;  // owned by the cache; null when the file is missing
        int width = 0;                   // texture size in pixels
        int height = 0;
        bool opaque = false;  // every pixel fully opaque (what is behind it cannot show)
    };

    // The image at a resource path ("Car/red", "UI/ring.svg"; the extension may be left out,
    // .svg is tried before .png) fit to be drawn at drawWidth x drawHeight pixels. SVGs are
    // rasterised at the drawn size, so they copy 1:1; while a picture keeps changing size
    // (a scale tween) it comes in steps a little above it instead. PNGs come at their own size.
    // `mirror` (SDL_FLIP_HORIZONTAL / _VERTICAL bits) gives the picture mirrored.
    Image Get(std::string_view path, float drawWidth, float drawHeight, int mirror = 0);

    // The image's own size in pixels (an SVG's document size, read from its width, height
    // and viewBox); 0 x 0 when it is missing.
    struct Size {
        int width = 0;
        int height = 0;
    };
    Size NaturalSize(std::string_view path);

    // Keeps a raster made ahead, on another thread, of the SVG at `path` for drawing at
    // width x height, as if Get had made it (the surface is the cache's from here on).
    void Adopt(std::string_view path, int width, int height, SDL_Surface* surface);

    // Says that the frame being drawn shows the picture at `path` (at whatever size): once the
    // budget is crossed within a frame, textures of pictures the frame does not show go before
    // a new one is made, so a new screen's art replaces the old screen's rather than piling
    // on it. Call it for every picture of the frame before drawing it.
    void Want(std::string_view path);

    // Marks the end of a frame; over the budget, the least recently used textures are freed.
    void EndFrame();

    void Clear();
    size_t textureCount() const { return textures_.size(); }
    std::uint64_t bytes() const { return bytes_; }

    // The raster width an SVG drawn `width` pixels wide gets while its size is animating
    // (rounded up in ~12 % steps).
    static int RasterStep(int width);
    // The width an SVG of `natural` size is rasterised at to be drawn drawWidth x drawHeight:
    // enough for the larger of the two scales.
    static int RasterWidth(Size natural, float drawWidth, float drawHeight);

  private:
    static constexpr std::uint64_t kNever = ~std::uint64_t{0};
    struct File {
        std::filesystem::path path;  // empty when nothing was found
        bool svg = false;
        Size natural;
        // SVGs: rasterised at least once, first in frame firstRaster; the exact sizes missing
        // from the cache this frame (missedFrame) and the frame before.
        bool rastered = false;
        std::uint64_t firstRaster = 0;
        std::vector<std::pair<int, int>> missedNow, missedBefore;
        std::uint64_t missedFrame = 0;
        std::string latest;  // key of its last exact texture, shown while a new one is made
        std::string quick;   // key of its quick raster, shown until the worker's is ready
        std::uint64_t wanted = kNever;  // the last frame that shows it
    };
    struct Entry {
        Image image;
        std::uint64_t lastUse = 0;
        const File* file = nullptr;  // what it is a picture of
    };
    File& Resolve(std::string_view path);
    // Makes a texture of the surface (freed) under `key`; logs a failure for `file`.
    Image Keep(std::string key, SDL_Surface* surface, const File& file);
    // Turns the worker's finished rasters into textures.
    void TakeBackgroundWork();
    // Frees the least recently used textures until `incoming` more bytes fit the budget:
    // at the end of a frame those it did not draw; within one, those it does not show.
    void Evict(std::uint64_t incoming, bool withinFrame);
    // A texture of a picture the frame shows that can be the one it draws.
    bool Showing(const std::string& key, const Entry& entry) const;
    using Textures = std::unordered_map<std::string, Entry>;
    void Drop(Textures::iterator it);

    SDL_Renderer* renderer_;
    std::filesystem::path root_;
    std::unordered_map<std::string, File> files_;
    Textures textures_;  // key: path@WxH~mirror
    std::uint64_t budget_;
    std::unique_ptr<BackgroundRasteriser> background_;
    std::unordered_set<std::string> pending_;  // keys the worker is rasterising
    std::uint64_t frame_ = 0;
    std::uint64_t wantsFrame_ = kNever;  // the last frame that said what it shows
    std::uint64_t bytes_ = 0;
};

}  // namespace engine::sdl
