#include "platform/sdl/draw_list_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/sdl/box_blur.h"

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

void Tint(SDL_Texture* texture, Color c) {
    const SDL_Color s = ToSdlColor(c);
    SDL_SetTextureColorMod(texture, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(texture, s.a);
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, std::filesystem::path assetsRoot)
    : renderer_(renderer), textures_(renderer, std::move(assetsRoot)), texts_(renderer, fonts_) {}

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

void DrawListRenderer::Begin(const DrawList& list, int outW, int outH) {
    const int listW = list.width > 0 ? list.width : outW;
    const int listH = list.height > 0 ? list.height : outH;
    height_ = static_cast<float>(listH);
    batch_.SetScreenHeight(height_);
    SDL_RenderSetScale(renderer_, listW > 0 ? static_cast<float>(outW) / listW : 1.0f,
                       listH > 0 ? static_cast<float>(outH) / listH : 1.0f);
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);

    const SDL_Color bg = ToSdlColor(list.background);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void DrawListRenderer::Render(const DrawList& list, const NamedDrawLists* named) {
    stats_ = {};
    // Pictures of render textures first: drawing into a target resets the screen's state.
    // Every one is captured, shown this frame or not: a backdrop hides its image while its
    // cameras draw the picture it shows afterwards.
    if (named) {
        for (const auto& [name, frame] : *named) Capture(name, frame);
    }
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    Begin(list, outW, outH);
    DrawItems(list);
    textures_.EndFrame();
    texts_.EndFrame();
}

void DrawListRenderer::DrawItems(const DrawList& list) {
    const auto clippedOut = [this] {
        return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0);
    };
    for (const DrawItem& item : list.items) {
        switch (item.kind) {
            case DrawItem::Kind::Triangles: {
                if (clippedOut() || item.vertices.empty()) {
                    ++stats_.itemsSkipped;
                    break;
                }
                TextureCache::Image image;
                auto kept = item.image.empty() ? targets_.end() : targets_.find(item.image);
                if (kept != targets_.end() && kept->second.shown) {
                    image = {kept->second.shown, kept->second.width, kept->second.height};
                } else if (!item.image.empty()) {
                    image = textures_.Get(item.image, item.imagePixelSize.x, item.imagePixelSize.y);
                    // A missing picture (already logged by the cache) draws nothing rather
                    // than a blank box where the art should be.
                    if (!image.texture) {
                        ++stats_.itemsSkipped;
                        break;
                    }
                }
                SDL_Texture* texture = image.texture;
                if (DrawUpright(item, image)) break;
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
}

bool DrawListRenderer::DrawUpright(const DrawItem& item, const TextureCache::Image& image) {
    // Most sprites and UI images are one-tint pictures standing upright or turned by
    // quarter turns. Copying them as rectangles is several times faster than rasterising two
    // triangles in software; SDL's own shortcut for such triangles also loses quarter turns.
    // Flat colour stays with the triangles: batched into one call they fill faster than
    // rectangle fills do.
    if (!image.texture) return false;
    const auto& v = item.vertices;
    static const std::vector<uint16_t> kQuad{0, 1, 2, 0, 2, 3};
    if (v.size() != 4 || item.indices != kQuad) return false;
    auto same = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    for (int i = 1; i < 4; ++i)
        if (!(v[i].color == v[0].color)) return false;
    // Corners bottom-left, bottom-right, top-right, top-left of the picture: u runs along
    // `across`, v along `up`, and the fourth corner closes the parallelogram.
    const Vec2 across = v[1].position - v[0].position;
    const Vec2 up = v[3].position - v[0].position;
    const Vec2 closing = v[0].position + across + up;
    if (!same(closing.x, v[2].position.x) || !same(closing.y, v[2].position.y)) return false;
    const bool horizontal = same(across.y, 0) && same(up.x, 0);
    const bool vertical = same(across.x, 0) && same(up.y, 0);
    if (!horizontal && !vertical) return false;
    if (!same(v[0].uv.y, v[1].uv.y) || !same(v[0].uv.x, v[3].uv.x) || !same(v[2].uv.x, v[1].uv.x) ||
        !same(v[2].uv.y, v[3].uv.y)) {
        return false;
    }
    const float w = across.magnitude(), h = up.magnitude();
    if (w <= 0 || h <= 0) return true;  // nothing to see
    FlushBatch();

    const Vec2 centre = (v[0].position + v[2].position) * 0.5f;
    const SDL_FRect dst{centre.x - w / 2, height_ - centre.y - h / 2, w, h};
    // The turn of `across` (counter-clockwise with y up), and whether the corners are
    // mirrored; SDL turns clockwise on its y-down screen.
    const double turn = std::atan2(across.y, across.x) * 180.0 / kPi;
    const bool mirrored = across.x * up.y - across.y * up.x < 0;
    const float uStart = v[0].uv.x, uEnd = v[1].uv.x;
    const float vBottom = v[0].uv.y, vTop = v[3].uv.y;
    int flip = (uStart > uEnd ? SDL_FLIP_HORIZONTAL : 0) | (vTop > vBottom ? SDL_FLIP_VERTICAL : 0);
    if (mirrored) flip ^= SDL_FLIP_VERTICAL;  // with `up` reversed, turned by `across`

    const float su0 = std::clamp(std::min(uStart, uEnd), 0.0f, 1.0f);
    const float su1 = std::clamp(std::max(uStart, uEnd), 0.0f, 1.0f);
    const float sv0 = std::clamp(std::min(vTop, vBottom), 0.0f, 1.0f);
    const float sv1 = std::clamp(std::max(vTop, vBottom), 0.0f, 1.0f);
    SDL_Rect src{static_cast<int>(std::lround(su0 * image.width)),
                 static_cast<int>(std::lround(sv0 * image.height)), 0, 0};
    src.w = std::max(1, static_cast<int>(std::lround(su1 * image.width)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround(sv1 * image.height)) - src.y);
    Tint(image.texture, v[0].color);
    const double angle = -std::round(turn);
    if (flip == 0 && std::abs(angle) < 0.5) {
        SDL_RenderCopyF(renderer_, image.texture, &src, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, image.texture, &src, &dst, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    ++stats_.rectanglesCopied;
    return true;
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
        t.shown =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        t.width = w;
        t.height = h;
        if (!t.drawn || !t.shown) {
            Log::Warning("render texture " + name + ": " + SDL_GetError());
            return nullptr;
        }
    }
    // Back to whatever was the target before (the window, or the window backend's picture).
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
