// Draws one frame's draw list onto an SDL renderer: triangles batched per texture through
// SDL_RenderGeometry, text blocks from the text cache placed by their box and alignment,
// and the clip stack. Shared by the window and the offscreen backend.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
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
    // The renderer must outlive this object; images are read under assetsRoot, large ones
    // on a worker thread when rasteriseInBackground (see TextureCache). Large blocks of the
    // whole process are handed back to the system when freed (ReleaseLargeBlocksWhenFreed).
    DrawListRenderer(SDL_Renderer* renderer, std::filesystem::path assetsRoot,
                     bool rasteriseInBackground = false);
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
    //
    // With `area` (output pixels), the list is drawn into that part of the output alone and
    // the rest is left as it was (the window's bars around the game), with no picture of
    // the game's size in between.
    void Render(const DrawList& list, const NamedDrawLists* named = nullptr,
                const SDL_Rect* area = nullptr);
    // A whole frame, after which the kept picture of every render texture that the frame
    // neither draws into nor shows (texturesShown, or an item naming it) is let go: a
    // backdrop's picture lives while its dialog is open.
    void Render(const Frame& frame, const SDL_Rect* area = nullptr);

    // The kept picture of a render texture, or null (tests).
    SDL_Texture* RenderTexture(std::string_view name) const;

    TextureCache& textures() { return textures_; }
    TextCache& texts() { return texts_; }
    // Render textures kept, and their pixels' bytes (drawn and blurred copies together).
    size_t renderTextureCount() const { return targets_.size(); }
    std::uint64_t renderTextureBytes() const;

    // What the last Render drew, for tests and the benchmark.
    struct Stats {
        int geometryCalls = 0;
        int rectanglesCopied = 0;  // upright quads drawn as rectangle copies
        int textsDrawn = 0;
        int itemsSkipped = 0;  // missing images, items wholly off screen or clipped away
        int copiesCut = 0;     // copies cut down to the part that shows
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
    // Tells the texture cache which pictures the list shows, before any is drawn.
    void WantPictures(const DrawList& list, const NamedDrawLists* named);
    void ReleaseUnshown(const Frame& frame);
    // Scales the list onto `area` of the output (all of it when null) and fills it with the
    // list's background.
    void Begin(const DrawList& list, int outW, int outH, const SDL_Rect* area = nullptr);
    SDL_Texture* Capture(const std::string& name, const DrawList& frame);
    void DrawText(const DrawItem& item);
    // A one-colour quad standing upright, turned by quarter turns or tilted a little: where
    // and how its picture is copied.
    struct Upright {
        Vec2 centre;  // engine screen space
        float w = 0, h = 0;
        float tilt = 0;    // radians, drawn in strips
        double angle = 0;  // SDL's clockwise degrees: 0, 90 or -90 after half turns
        int flip = 0;      // SDL_FLIP_ bits
        float uStart = 0, uEnd = 0, vBottom = 0, vTop = 0;
    };
    static std::optional<Upright> UprightOf(const DrawItem& item);
    // The mirroring the item's picture is kept in: in software, a second texture copied 1:1
    // rather than mirrored by SDL; a graphics card mirrors at no cost, so none there.
    int MirrorOf(const DrawItem& item) const;
    // The first item that can show: the last one covering the screen opaquely hides the rest.
    size_t FirstShown(const DrawList& list);
    // Prepares the texture of an item not drawn this frame, within a per-frame allowance.
    void Warm(const DrawItem& item);
    // Draws an upright one-colour quad of a picture as a rectangle copy; false when it is not
    // one. `kept` is the render texture the item shows, if any.
    bool DrawUpright(const DrawItem& item, const TextureCache::Image& kept);
    // A 1:1 copy of an upright picture, tilted by `tilt` radians (a little) about its centre.
    void DrawTilted(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, float tilt);
    // The screen, or the innermost clip, in SDL space.
    SDL_FRect Bounds() const;
    bool Visible(const SDL_FRect& r) const;
    SDL_FRect BoxOf(const std::vector<DrawVertex>& vertices) const;
    // Cuts an upright copy down to what shows inside Bounds(); false when nothing does.
    bool ClipCopy(SDL_Rect& src, SDL_FRect& dst, int flip);
    void PushClip(const Rect& rect);
    void PopClip();
    void ApplyClip();
    void FlushBatch();

    SDL_Renderer* renderer_;
    bool bakeMirrors_ = true;  // a software renderer
    FontCache fonts_;
    TextureCache textures_;
    TextCache texts_;
    GeometryBatch batch_{0};
    SDL_Texture* batchTexture_ = nullptr;
    float width_ = 0;              // of the list's screen
    float height_ = 0;             // of the list's screen, for flipping y
    std::vector<SDL_Rect> clips_;  // SDL space; empty: no clip
    Stats stats_;
    std::map<std::string, Target, std::less<>> targets_;
    std::vector<const DrawItem*> hidden_;  // this frame's items left undrawn, to warm
    std::uint64_t warmedPixels_ = 0;       // rasterised for them this frame
    std::uint64_t framesDrawn_ = 0;
    // About a fifth of a screen of art a frame: a few milliseconds.
    static constexpr std::uint64_t kWarmPixelsPerFrame = 200'000;
    // Ten seconds at 60 frames a second.
    static constexpr std::uint64_t kFramesBetweenTrims = 600;
};

}  // namespace engine::sdl
