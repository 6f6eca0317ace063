// Image textures for one SDL renderer: SVG art rasterised at the size it is drawn, PNG loaded
// once, both cached by (file, raster width) and evicted when long unused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

class TextureCache {
  public:
    // assetsRoot is the folder resource paths are relative to. The renderer must outlive
    // the cache.
    TextureCache(SDL_Renderer* renderer, std::filesystem::path assetsRoot);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Image {
        SDL_Texture* texture = nullptr;  // owned by the cache; null when the file is missing
        int width = 0;                   // texture size in pixels
        int height = 0;
    };

    // The image at a resource path ("Car/red", "UI/ring.svg"; the extension may be left out,
    // .svg is tried before .png) fit to be drawn at about drawWidth x drawHeight pixels.
    // SVGs are rasterised a little above the drawn size (sizes come in steps, so a scale tween
    // does not rasterise every frame); PNGs come at their own size.
    Image Get(std::string_view path, float drawWidth, float drawHeight);

    // The image's own size in pixels (an SVG's document size); 0 x 0 when it is missing.
    struct Size {
        int width = 0;
        int height = 0;
    };
    Size NaturalSize(std::string_view path);

    // Marks the end of a frame; textures unused for a while beyond the budget are freed.
    void EndFrame();

    void Clear();
    size_t textureCount() const { return textures_.size(); }

    // The raster width an SVG drawn `width` pixels wide gets (rounded up in ~12 % steps).
    static int RasterStep(int width);

  private:
    struct File {
        std::filesystem::path path;  // empty when nothing was found
        bool svg = false;
        Size natural;
    };
    struct Entry {
        Image image;
        std::uint64_t lastUse = 0;
    };
    const File& Resolve(std::string_view path);
    void Evict();

    SDL_Renderer* renderer_;
    std::filesystem::path root_;
    std::unordered_map<std::string, File> files_;
    std::unordered_map<std::string, Entry> textures_;  // key: resolved path + '@' + width
    std::uint64_t frame_ = 0;
    std::uint64_t pixels_ = 0;
};

}  // namespace engine::sdl
