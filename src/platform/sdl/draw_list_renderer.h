// Draws one frame's draw list onto an SDL renderer: triangles batched per texture through
// SDL_RenderGeometry, text blocks from the text cache placed by their box and alignment,
// and the clip stack. Shared by the window and the offscreen backend.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/draw_list.h"
#include "platform/backend/frame.h"
#include "platform/sdl/font_cache.h"
#include "platform/sdl/geometry.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/texture_cache.h"

namespace engine::sdl {

class DrawListRenderer {
  public:
    // The renderer must outlive this object; images are read under assetsRoot.
    DrawListRenderer(SDL_Renderer* renderer, std::filesystem::path assetsRoot);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Clears to the list's background and draws its items in order. A list laid out for
    // another size than the renderer's output is scaled to fill it.
    //
    // Every frame of `named` is drawn into its render texture at half the screen's
    // resolution and blurred (the backdrop behind a dialog); an item whose image names it
    // shows that picture. The last picture of a name is kept after its camera stops drawing
    // into it, so a backdrop captured once stays on screen.
    void Render(const DrawList& list, const NamedDrawLists* named = nullptr);
    void Render(const Frame& frame) { Render(frame.screen, &frame.textures); }

    // The kept picture of a render texture, or null (tests).
    SDL_Texture* RenderTexture(std::string_view name) const;

    TextureCache& textures() { return textures_; }
    TextCache& texts() { return texts_; }

    // What the last Render drew, for tests and the benchmark.
    struct Stats {
        int geometryCalls = 0;
        int rectanglesCopied = 0;  // upright quads drawn as rectangle copies
        int textsDrawn = 0;
        int itemsSkipped = 0;  // missing images, fully clipped items
    };
    const Stats& stats() const { return stats_; }

    // Where a text item lands (engine screen space, bottom-left origin) before rotation;
    // empty when it has nothing to show.
    Rect TextBounds(const DrawItem& text);

  private:
    struct Target {
        SDL_Texture* drawn = nullptr;  // render target at half resolution
        SDL_Texture* shown = nullptr;  // its blurred copy
        int width = 0, height = 0;
    };
    void DrawItems(const DrawList& list);
    void Begin(const DrawList& list, int outW, int outH);
    SDL_Texture* Capture(const std::string& name, const DrawList& frame);
    void DrawText(const DrawItem& item);
    // Draws an upright one-colour quad as a rectangle copy; false when it is not one.
    bool DrawUpright(const DrawItem& item, const TextureCache::Image& image);
    void PushClip(const Rect& rect);
    void PopClip();
    void ApplyClip();
    void FlushBatch();

    SDL_Renderer* renderer_;
    FontCache fonts_;
    TextureCache textures_;
    TextCache texts_;
    GeometryBatch batch_{0};
    SDL_Texture* batchTexture_ = nullptr;
    float height_ = 0;             // of the list's screen, for flipping y
    std::vector<SDL_Rect> clips_;  // SDL space; empty: no clip
    Stats stats_;
    std::map<std::string, Target, std::less<>> targets_;
};

}  // namespace engine::sdl
