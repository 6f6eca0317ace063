#include "platform/sdl/draw_list_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/core/log.h"
#include "platform/sdl/box_blur.h"
#include "platform/sdl/process_memory.h"

namespace engine::sdl {
namespace {

TextHAlign HorizontalPart(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::MiddleLeft:
        case TextAlign::LowerLeft:
            return TextHAlign::Left;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight:
            return TextHAlign::Right;
        default:
            return TextHAlign::Center;
    }
}

// 0 top, 1 middle, 2 bottom.
int VerticalPart(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::UpperCenter:
        case TextAlign::UpperRight:
            return 0;
        case TextAlign::LowerLeft:
        case TextAlign::LowerCenter:
        case TextAlign::LowerRight:
            return 2;
        default:
            return 1;
    }
}

TextStyle StyleOf(const DrawItem& item) {
    TextStyle style;
    style.pixelSize = std::max(1, static_cast<int>(std::lround(item.fontSize)));
    style.bold = item.bold;
    style.wrapWidth = item.wrap ? std::max(1, static_cast<int>(std::floor(item.rect.width))) : 0;
    style.align = HorizontalPart(item.align);
    style.color = item.color;
    if (item.outline.a > 0) {
        style.outline = item.outline;
        style.outlineWidth = std::max(1, static_cast<int>(std::lround(item.fontSize / 16.0f)));
    }
    return style;
}

// The most a picture may be tilted to be drawn as strips (10 degrees).
constexpr float kMaxTilt = 10.0f * kPi / 180.0f;

}  // namespace

SDL_FRect DrawListRenderer::BoxOf(const std::vector<DrawVertex>& vertices) const {
    float x0 = vertices.front().position.x, x1 = x0;
    float y0 = vertices.front().position.y, y1 = y0;
    for (const DrawVertex& v : vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    return {x0, height_ - y1, x1 - x0, y1 - y0};
}

namespace {

void Tint(SDL_Texture* texture, Color c) {
    const SDL_Color s = ToSdlColor(c);
    SDL_SetTextureColorMod(texture, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(texture, s.a);
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, std::filesystem::path assetsRoot,
                                   bool rasteriseInBackground)
    : renderer_(renderer),
      textures_(renderer, std::move(assetsRoot), TextureCache::kDefaultBudget,
                rasteriseInBackground),
      texts_(renderer, fonts_) {
    // Pictures come and go all session; their memory should go with them.
    ReleaseLargeBlocksWhenFreed();
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        bakeMirrors_ = (info.flags & SDL_RENDERER_ACCELERATED) == 0;
}

DrawListRenderer::~DrawListRenderer() {
    for (auto& [name, t] : targets_) {
        if (t.drawn) SDL_DestroyTexture(t.drawn);
        if (t.shown) SDL_DestroyTexture(t.shown);
    }
}

SDL_Texture* DrawListRenderer::RenderTexture(std::string_view name) const {
    auto it = targets_.find(name);
    return it == targets_.end() ? nullptr : it->second.shown;
}

std::uint64_t DrawListRenderer::renderTextureBytes() const {
    std::uint64_t bytes = 0;
    for (const auto& [name, t] : targets_) {
        const std::uint64_t one = static_cast<std::uint64_t>(t.width) * t.height * 4;
        bytes += (t.drawn ? one : 0) + (t.shown ? one : 0);
    }
    return bytes;
}

void DrawListRenderer::Begin(const DrawList& list, int outW, int outH, const SDL_Rect* area) {
    if (area) {
        outW = area->w;
        outH = area->h;
    }
    const int listW = list.width > 0 ? list.width : outW;
    const int listH = list.height > 0 ? list.height : outH;
    width_ = static_cast<float>(listW);
    height_ = static_cast<float>(listH);
    batch_.SetScreenHeight(height_);
    // The viewport is set at scale 1, so it is in output pixels; the scale set after it
    // leaves it there.
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_RenderSetViewport(renderer_, area);
    SDL_RenderSetScale(renderer_, listW > 0 ? static_cast<float>(outW) / listW : 1.0f,
                       listH > 0 ? static_cast<float>(outH) / listH : 1.0f);
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);

    const SDL_Color bg = ToSdlColor(list.background);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    // A clear would reach past the viewport; a fill stays inside it.
    if (area) {
        SDL_RenderFillRect(renderer_, nullptr);
    } else {
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void DrawListRenderer::Render(const DrawList& list, const NamedDrawLists* named,
                              const SDL_Rect* area) {
    stats_ = {};
    WantPictures(list, named);
    if (named) {
        for (const auto& [name, frame] : *named) WantPictures(frame, named);
    }
    // Pictures of render textures first: drawing into a target resets the screen's state.
    // Every one is captured, shown this frame or not: a backdrop hides its image while its
    // cameras draw the picture it shows afterwards.
    if (named) {
        for (const auto& [name, frame] : *named) Capture(name, frame);
    }
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    Begin(list, outW, outH, area);
    DrawItems(list);
    if (area) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderSetScale(renderer_, 1, 1);
        SDL_RenderSetViewport(renderer_, nullptr);
    }
    ++framesDrawn_;
    textures_.EndFrame();
    texts_.EndFrame();
    // Texts and small pictures come and go every frame and leave holes between what stays.
    // Under a millisecond.
    if (framesDrawn_ % kFramesBetweenTrims == 0) TrimHeap();
}

void DrawListRenderer::WantPictures(const DrawList& list, const NamedDrawLists* named) {
    for (const DrawItem& item : list.items) {
        if (item.image.empty() || targets_.contains(item.image)) continue;
        if (named && named->contains(item.image)) continue;  // a render texture's picture
        textures_.Want(item.image);
    }
}

void DrawListRenderer::Render(const Frame& frame, const SDL_Rect* area) {
    Render(frame.screen, &frame.textures, area);
    ReleaseUnshown(frame);
}

void DrawListRenderer::ReleaseUnshown(const Frame& frame) {
    const auto named = [](const DrawList& list, std::string_view name) {
        return std::any_of(list.items.begin(), list.items.end(),
                           [name](const DrawItem& item) { return item.image == name; });
    };
    for (auto it = targets_.begin(); it != targets_.end();) {
        const std::string& name = it->first;
        bool kept = frame.textures.contains(name) || frame.texturesShown.contains(name) ||
                    named(frame.screen, name);
        for (const auto& [other, list] : frame.textures) kept = kept || named(list, name);
        if (kept) {
            ++it;
            continue;
        }
        if (it->second.drawn) SDL_DestroyTexture(it->second.drawn);
        if (it->second.shown) SDL_DestroyTexture(it->second.shown);
        it = targets_.erase(it);
    }
}

size_t DrawListRenderer::FirstShown(const DrawList& list) {
    // The last opaque picture or fill covering the whole screen outside any clip hides
    // everything before it (the splash over the garage it is loading, a dialog's backdrop).
    size_t first = 0;
    int depth = 0;
    for (size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        if (item.kind == DrawItem::Kind::ClipPush) ++depth;
        if (item.kind == DrawItem::Kind::ClipPop) depth = std::max(0, depth - 1);
        if (item.kind != DrawItem::Kind::Triangles || depth > 0 || item.vertices.size() != 4) {
            continue;
        }
        const SDL_FRect box = BoxOf(item.vertices);
        if (box.x > 0 || box.y > 0 || box.x + box.w < width_ || box.y + box.h < height_) continue;
        bool square = item.color.a >= 1;  // corners on the box's corners, full alpha
        for (const DrawVertex& v : item.vertices) {
            const float x = v.position.x, y = height_ - v.position.y;
            square = square && v.color.a >= 1 &&
                     (std::abs(x - box.x) < 1e-3f || std::abs(x - box.x - box.w) < 1e-3f) &&
                     (std::abs(y - box.y) < 1e-3f || std::abs(y - box.y - box.h) < 1e-3f);
        }
        if (!square) continue;
        bool opaque = item.image.empty();
        if (!opaque) {
            if (auto t = targets_.find(item.image); t != targets_.end()) {
                opaque = t->second.shown != nullptr;  // kept pictures are made opaque
            } else {
                opaque =
                    textures_.Get(item.image, item.imagePixelSize.x, item.imagePixelSize.y).opaque;
            }
        }
        if (opaque) first = i;
    }
    return first;
}

void DrawListRenderer::Warm(const DrawItem& item) {
    // Art that is in the frame but hidden or off screen gets rasterised a little at a time,
    // so it is ready when it shows (the garage behind the splash, traffic about to enter).
    if (item.kind != DrawItem::Kind::Triangles || item.image.empty() ||
        warmedPixels_ >= kWarmPixelsPerFrame || targets_.contains(item.image)) {
        return;
    }
    const std::uint64_t before = textures_.bytes();
    const TextureCache::Image image =
        textures_.Get(item.image, item.imagePixelSize.x, item.imagePixelSize.y, MirrorOf(item));
    if (textures_.bytes() != before) {
        warmedPixels_ +=
            static_cast<std::uint64_t>(image.width) * static_cast<std::uint64_t>(image.height);
    }
}

void DrawListRenderer::DrawItems(const DrawList& list) {
    const auto clippedOut = [this] {
        return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0);
    };
    warmedPixels_ = 0;
    const size_t first = FirstShown(list);
    for (size_t i = 0; i < first; ++i) {
        ++stats_.itemsSkipped;
        hidden_.push_back(&list.items[i]);
    }
    for (size_t i = first; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        switch (item.kind) {
            case DrawItem::Kind::Triangles: {
                // Off screen: not drawn, and its art not rasterised now.
                if (clippedOut() || item.vertices.empty() || !Visible(BoxOf(item.vertices))) {
                    ++stats_.itemsSkipped;
                    hidden_.push_back(&item);
                    break;
                }
                TextureCache::Image kept;
                if (auto t = item.image.empty() ? targets_.end() : targets_.find(item.image);
                    t != targets_.end() && t->second.shown) {
                    kept = {t->second.shown, t->second.width, t->second.height};
                }
                if (!item.image.empty() && DrawUpright(item, kept)) break;
                TextureCache::Image image = kept;
                if (!item.image.empty() && !image.texture) {
                    image = textures_.Get(item.image, item.imagePixelSize.x, item.imagePixelSize.y);
                    // A missing picture (already logged by the cache) draws nothing rather
                    // than a blank box where the art should be.
                    if (!image.texture) {
                        ++stats_.itemsSkipped;
                        break;
                    }
                }
                SDL_Texture* texture = image.texture;
                if (texture != batchTexture_) FlushBatch();
                batchTexture_ = texture;
                batch_.Add(item.vertices, item.indices);
                break;
            }
            case DrawItem::Kind::Text:
                FlushBatch();
                if (clippedOut()) {
                    ++stats_.itemsSkipped;
                } else {
                    DrawText(item);
                }
                break;
            case DrawItem::Kind::ClipPush:
                FlushBatch();
                PushClip(item.rect);
                break;
            case DrawItem::Kind::ClipPop:
                FlushBatch();
                PopClip();
                break;
        }
    }
    FlushBatch();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Not in the first frame: it is the one a player waits for.
    if (framesDrawn_ > 0) {
        for (const DrawItem* item : hidden_) Warm(*item);
    }
    hidden_.clear();
}

std::optional<DrawListRenderer::Upright> DrawListRenderer::UprightOf(const DrawItem& item) {
    const auto& v = item.vertices;
    static const std::vector<uint16_t> kQuad{0, 1, 2, 0, 2, 3};
    if (v.size() != 4 || item.indices != kQuad) return std::nullopt;
    auto same = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    for (int i = 1; i < 4; ++i)
        if (!(v[i].color == v[0].color)) return std::nullopt;
    // Corners bottom-left, bottom-right, top-right, top-left of the picture: u runs along
    // `across`, v along `up`, and the fourth corner closes the parallelogram.
    const Vec2 across = v[1].position - v[0].position;
    const Vec2 up = v[3].position - v[0].position;
    const Vec2 closing = v[0].position + across + up;
    if (!same(closing.x, v[2].position.x) || !same(closing.y, v[2].position.y)) return std::nullopt;
    const bool horizontal = same(across.y, 0) && same(up.x, 0);
    const bool vertical = same(across.x, 0) && same(up.y, 0);
    // Traffic rocks a degree or so as it drives. A picture tilted that little is drawn as
    // upright column strips, each raised or lowered by the tilt at its middle: every pixel
    // lands within half a pixel of where the triangles would put it (the picture's sides,
    // which stay upright, within a pixel), at the price of a few 1:1 copies.
    float tilt = 0;  // radians off upright or a half turn
    if (!horizontal && !vertical) {
        const float wSq = across.sqrMagnitude(), hSq = up.sqrMagnitude();
        if (std::abs(Vec2::Dot(across, up)) > 1e-3f * std::sqrt(wSq * hSq)) return std::nullopt;
        tilt = static_cast<float>(std::remainder(std::atan2(across.y, across.x), kPi));
        if (std::abs(tilt) > kMaxTilt || std::sqrt(hSq) / 2 * std::abs(std::sin(tilt)) > 1) {
            return std::nullopt;
        }
    }
    if (!same(v[0].uv.y, v[1].uv.y) || !same(v[0].uv.x, v[3].uv.x) || !same(v[2].uv.x, v[1].uv.x) ||
        !same(v[2].uv.y, v[3].uv.y)) {
        return std::nullopt;
    }
    Upright u;
    u.w = across.magnitude();
    u.h = up.magnitude();
    u.tilt = tilt;
    u.centre = (v[0].position + v[2].position) * 0.5f;
    // The turn of `across` (counter-clockwise with y up), and whether the corners are
    // mirrored; SDL turns clockwise on its y-down screen.
    const double turn = (std::atan2(across.y, across.x) - tilt) * 180.0 / kPi;
    const bool mirrored = across.x * up.y - across.y * up.x < 0;
    u.uStart = v[0].uv.x;
    u.uEnd = v[1].uv.x;
    u.vBottom = v[0].uv.y;
    u.vTop = v[3].uv.y;
    u.flip = (u.uStart > u.uEnd ? SDL_FLIP_HORIZONTAL : 0) |
             (u.vTop > u.vBottom ? SDL_FLIP_VERTICAL : 0);
    if (mirrored) u.flip ^= SDL_FLIP_VERTICAL;  // with `up` reversed, turned by `across`
    u.angle = -std::round(turn);
    if (std::abs(std::abs(u.angle) - 180) < 0.5) {  // a half turn is both mirrors
        u.angle = 0;
        u.flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    }
    return u;
}

int DrawListRenderer::MirrorOf(const DrawItem& item) const {
    if (!bakeMirrors_) return 0;
    const std::optional<Upright> u = UprightOf(item);
    return u && std::abs(u->angle) < 0.5 ? u->flip : 0;
}

bool DrawListRenderer::DrawUpright(const DrawItem& item, const TextureCache::Image& kept) {
    // Most sprites and UI images are one-tint pictures standing upright or turned by
    // quarter turns. Copying them as rectangles is several times faster than rasterising two
    // triangles in software; SDL's own shortcut for such triangles also loses quarter turns.
    // Flat colour stays with the triangles: batched into one call they fill faster than
    // rectangle fills do.
    const std::optional<Upright> upright = UprightOf(item);
    if (!upright) return false;
    const float w = upright->w, h = upright->h;
    const float tilt = upright->tilt;
    if (w <= 0 || h <= 0) return true;  // nothing to see
    FlushBatch();

    SDL_FRect dst{upright->centre.x - w / 2, height_ - upright->centre.y - h / 2, w, h};
    const float uStart = upright->uStart, uEnd = upright->uEnd;
    const float vBottom = upright->vBottom, vTop = upright->vTop;
    int flip = upright->flip;
    const double angle = upright->angle;
    const auto& v = item.vertices;
    // In software, art comes from the cache already mirrored, so it copies 1:1 too; SDL
    // would mirror it into a temporary surface at every copy.
    const int baked = kept.texture ? 0 : MirrorOf(item);
    const TextureCache::Image image =
        kept.texture
            ? kept
            : textures_.Get(item.image, item.imagePixelSize.x, item.imagePixelSize.y, baked);
    if (!image.texture) {
        ++stats_.itemsSkipped;
        return true;
    }

    const float su0 = std::clamp(std::min(uStart, uEnd), 0.0f, 1.0f);
    const float su1 = std::clamp(std::max(uStart, uEnd), 0.0f, 1.0f);
    const float sv0 = std::clamp(std::min(vTop, vBottom), 0.0f, 1.0f);
    const float sv1 = std::clamp(std::max(vTop, vBottom), 0.0f, 1.0f);
    SDL_Rect src{static_cast<int>(std::lround(su0 * image.width)),
                 static_cast<int>(std::lround(sv0 * image.height)), 0, 0};
    src.w = std::max(1, static_cast<int>(std::lround(su1 * image.width)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround(sv1 * image.height)) - src.y);
    if (baked & SDL_FLIP_HORIZONTAL) src.x = image.width - src.x - src.w;
    if (baked & SDL_FLIP_VERTICAL) src.y = image.height - src.y - src.h;
    flip &= ~baked;
    if (std::abs(angle) < 0.5) {
        // A picture rasterised at the size it is drawn goes 1:1, the software renderer's
        // fastest copy; the fraction of a pixel that rounding leaves would make it a scaled one.
        if (std::abs(dst.w - static_cast<float>(src.w)) < 1 &&
            std::abs(dst.h - static_cast<float>(src.h)) < 1) {
            // Rounded the same way on and off screen (std::round would turn -0.5 away from zero).
            dst = {std::floor(dst.x + 0.5f), std::floor(dst.y + 0.5f), static_cast<float>(src.w),
                   static_cast<float>(src.h)};
        } else if (tilt != 0) {
            return false;  // drawn scaled (its size is still changing): the triangles do it
        }
        if (tilt != 0) {
            if (flip != 0) return false;
            Tint(image.texture, v[0].color);
            DrawTilted(image.texture, src, dst, tilt);
            ++stats_.rectanglesCopied;
            return true;
        }
        if (!ClipCopy(src, dst, flip)) {
            ++stats_.itemsSkipped;
            return true;
        }
    }  // quarter turns go whole to SDL (culled already when wholly outside)
    Tint(image.texture, v[0].color);
    if (flip == 0 && std::abs(angle) < 0.5) {
        SDL_RenderCopyF(renderer_, image.texture, &src, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, image.texture, &src, &dst, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    ++stats_.rectanglesCopied;
    return true;
}

void DrawListRenderer::DrawTilted(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                                  float tilt) {
    // Strips narrow enough that the tilt raises one end of a strip by at most a pixel more
    // than the other; turned counter-clockwise (y up), the right goes up, so SDL's y falls.
    const float slope = std::tan(tilt);
    const int strip = std::clamp(static_cast<int>(1.0f / std::abs(slope)), 1, src.w);
    const float centre = dst.x + dst.w / 2;
    for (int at = 0; at < src.w; at += strip) {
        const int n = std::min(strip, src.w - at);
        const float middle = dst.x + static_cast<float>(at) + static_cast<float>(n) / 2;
        SDL_Rect s{src.x + at, src.y, n, src.h};
        SDL_FRect d{dst.x + static_cast<float>(at),
                    dst.y + std::floor(-(middle - centre) * slope + 0.5f), static_cast<float>(n),
                    dst.h};
        if (ClipCopy(s, d, 0)) SDL_RenderCopyF(renderer_, texture, &s, &d);
    }
}

SDL_FRect DrawListRenderer::Bounds() const {
    if (clips_.empty()) return {0, 0, width_, height_};
    const SDL_Rect& c = clips_.back();
    return {static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w),
            static_cast<float>(c.h)};
}

bool DrawListRenderer::Visible(const SDL_FRect& r) const {
    const SDL_FRect b = Bounds();
    return r.x < b.x + b.w && r.x + r.w > b.x && r.y < b.y + b.h && r.y + r.h > b.y;
}

bool DrawListRenderer::ClipCopy(SDL_Rect& src, SDL_FRect& dst, int flip) {
    // SDL would scale a copy running past the screen whole into a temporary surface before
    // clipping it; cut it down to the source pixels that show first. The cut falls on whole
    // source pixels, so what remains maps onto the screen exactly as the whole copy did.
    const SDL_FRect b = Bounds();
    const float x0 = std::max(dst.x, b.x), x1 = std::min(dst.x + dst.w, b.x + b.w);
    const float y0 = std::max(dst.y, b.y), y1 = std::min(dst.y + dst.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0 || dst.w <= 0 || dst.h <= 0) return false;
    if (x0 == dst.x && x1 == dst.x + dst.w && y0 == dst.y && y1 == dst.y + dst.h) return true;

    // One axis: the screen span [lo, hi) of a copy starting at `at`, `size` long, showing
    // `count` source pixels from `first` (mirrored when `flipped`).
    auto cut = [](float at, float size, float lo, float hi, int& first, int& count, bool flipped,
                  float& newAt, float& newSize) {
        const float perPixel = size / static_cast<float>(count);  // screen pixels per source pixel
        float a = (lo - at) / perPixel,
              z = (hi - at) / perPixel;  // source pixels from the near edge
        if (flipped) {
            const float n = static_cast<float>(count);
            std::tie(a, z) = std::pair{n - z, n - a};
        }
        const int c0 = std::clamp(static_cast<int>(std::floor(a + 1e-4f)), 0, count);
        const int c1 = std::clamp(static_cast<int>(std::ceil(z - 1e-4f)), c0, count);
        const int nearEdge = flipped ? count - c1 : c0;
        newAt = at + static_cast<float>(nearEdge) * perPixel;
        newSize = static_cast<float>(c1 - c0) * perPixel;
        first += c0;
        count = c1 - c0;
    };
    SDL_FRect out = dst;
    cut(dst.x, dst.w, x0, x1, src.x, src.w, (flip & SDL_FLIP_HORIZONTAL) != 0, out.x, out.w);
    cut(dst.y, dst.h, y0, y1, src.y, src.h, (flip & SDL_FLIP_VERTICAL) != 0, out.y, out.h);
    dst = out;
    ++stats_.copiesCut;
    return src.w > 0 && src.h > 0;
}

SDL_Texture* DrawListRenderer::Capture(const std::string& name, const DrawList& frame) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const int w = std::max(1, (frame.width > 0 ? frame.width : outW) / 2);
    const int h = std::max(1, (frame.height > 0 ? frame.height : outH) / 2);
    Target& t = targets_[name];
    if (t.width != w || t.height != h || !t.drawn || !t.shown) {
        if (t.drawn) SDL_DestroyTexture(t.drawn);
        if (t.shown) SDL_DestroyTexture(t.shown);
        t.drawn =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        // Static: it is only ever replaced whole, and a streaming texture keeps a second
        // copy of its pixels beside the GL one.
        t.shown =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        t.width = w;
        t.height = h;
        if (!t.drawn || !t.shown) {
            Log::Warning("render texture " + name + ": " + SDL_GetError());
            return nullptr;
        }
    }
    // Back to whatever was the target before (the window, or the offscreen surface).
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, t.drawn);
    Begin(frame, w, h);
    DrawItems(frame);
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    const bool read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    if (!read) return nullptr;
    // About 12 screen pixels of softness: the scene behind reads as a backdrop, not a copy.
    BoxBlur(pixels, w, h, 3);
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    SDL_UpdateTexture(t.shown, nullptr, pixels.data(), w * 4);
    return t.shown;
}

void DrawListRenderer::FlushBatch() {
    if (batch_.empty()) return;
    batch_.Flush(renderer_, batchTexture_);
    ++stats_.geometryCalls;
}

Rect DrawListRenderer::TextBounds(const DrawItem& item) {
    if (item.text.empty()) return {};
    const TextCache::Block size = texts_.Measure(item.text, StyleOf(item));
    // Placed by the glyphs' own box; an outline reaches `inset` beyond it on every side.
    const float w = static_cast<float>(size.width - 2 * size.inset);
    const float h = static_cast<float>(size.height - 2 * size.inset);
    if (w <= 0 || h <= 0) return {};
    const Rect& r = item.rect;
    float x = r.x;
    if (HorizontalPart(item.align) == TextHAlign::Center) x = r.x + (r.width - w) / 2;
    if (HorizontalPart(item.align) == TextHAlign::Right) x = r.xMax() - w;
    float y = r.y + (r.height - h) / 2;
    if (VerticalPart(item.align) == 0) y = r.yMax() - h;
    if (VerticalPart(item.align) == 2) y = r.y;
    // Whole pixels keep unrotated glyphs sharp.
    const float inset = static_cast<float>(size.inset);
    return {std::round(x) - inset, std::round(y) - inset, w + 2 * inset, h + 2 * inset};
}

void DrawListRenderer::DrawText(const DrawItem& item) {
    const Rect bounds = TextBounds(item);
    if (bounds.width <= 0) return;
    // Text off screen is neither drawn nor rendered into a texture (turned text is kept:
    // its box is not where it shows).
    if (item.rotationDegrees == 0 && !Visible(ToSdlRect(bounds, height_))) {
        ++stats_.itemsSkipped;
        return;
    }
    const TextCache::Block block = texts_.Get(item.text, StyleOf(item));
    if (!block.texture) return;
    ++stats_.textsDrawn;

    const SDL_FRect dst = ToSdlRect(bounds, height_);
    const Vec2 pivot = item.rect.center();
    const SDL_FPoint centre{pivot.x - dst.x, (height_ - pivot.y) - dst.y};
    // The colours are in the texture; only the alpha is the draw's.
    Tint(block.texture, Color{1, 1, 1, item.color.a});
    if (item.rotationDegrees == 0) {
        SDL_RenderCopyF(renderer_, block.texture, nullptr, &dst);
    } else {
        // Counter-clockwise with y up is clockwise-negative in SDL's y-down space.
        SDL_RenderCopyExF(renderer_, block.texture, nullptr, &dst, -item.rotationDegrees, &centre,
                          SDL_FLIP_NONE);
    }
}

void DrawListRenderer::PushClip(const Rect& rect) {
    const SDL_FRect f = ToSdlRect(rect, height_);
    SDL_Rect r{static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)), 0, 0};
    r.w = static_cast<int>(std::ceil(f.x + f.w)) - r.x;
    r.h = static_cast<int>(std::ceil(f.y + f.h)) - r.y;
    if (!clips_.empty()) {
        SDL_Rect inner{};
        if (!SDL_IntersectRect(&clips_.back(), &r, &inner)) inner = {0, 0, 0, 0};
        r = inner;
    }
    r.w = std::max(r.w, 0);
    r.h = std::max(r.h, 0);
    clips_.push_back(r);
    ApplyClip();
}

void DrawListRenderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();  // an unmatched pop is ignored
    ApplyClip();
}

void DrawListRenderer::ApplyClip() {
    if (clips_.empty() || clips_.back().w <= 0 || clips_.back().h <= 0) {
        // An empty clip draws nothing; the items themselves are skipped for it.
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        SDL_RenderSetClipRect(renderer_, &clips_.back());
    }
}

}  // namespace engine::sdl
