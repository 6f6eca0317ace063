/*
 * Draws a list of triangles, texts and clip changes through SDL in list order. Render gathers
 * neighbouring triangles that share a texture into one batch, and FlushBatch draws it before a
 * text, a clip change, another texture or the end of the list, so later items still land on top.
 * Clips form a stack of rectangles, each already cut to the one around it. Items have y up;
 * height_, set by Render from the list, turns them into SDL's y-down space.
 */
#include "platform/backend/sdl/draw_list_renderer.h"

#include <algorithm>
#include <cmath>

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

// Font sizes round to whole pixels, at least 1: 15.6 gives 16. A wrap width of 0 stands for no
// wrapping, so a wrapped box narrower than a pixel gets 1 instead.
TextStyle StyleOf(const DrawItem& item) {
    TextStyle style;
    style.pixelSize = std::max(1, static_cast<int>(std::lround(item.fontSize)));
    style.bold = item.bold;
    style.wrapWidth = item.wrap ? std::max(1, static_cast<int>(std::floor(item.rect.width))) : 0;
    style.align = HorizontalPart(item.align);
    return style;
}

// The tint stays on the texture until it is set again, so it has to be set before each use of a
// cached text.
void Tint(SDL_Texture* texture, Color c) {
    const SDL_Color s = ToSdlColor(c);
    SDL_SetTextureColorMod(texture, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(texture, s.a);
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, std::filesystem::path assetsRoot)
    : renderer_(renderer), textures_(renderer, std::move(assetsRoot)), texts_(renderer, fonts_) {}

void DrawListRenderer::Render(const DrawList& list) {
    stats_ = {};
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const int listW = list.width > 0 ? list.width : outW;
    const int listH = list.height > 0 ? list.height : outH;
    height_ = static_cast<float>(listH);
    batch_.SetScreenHeight(height_);
    // A 720 by 1280 list on a 1080 by 1920 output scales by 1.5. Each axis has its own factor, so
    // a list of another shape is stretched to fill the output.
    SDL_RenderSetScale(renderer_, listW > 0 ? static_cast<float>(outW) / listW : 1.0f,
                       listH > 0 ? static_cast<float>(outH) / listH : 1.0f);
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);

    const SDL_Color bg = ToSdlColor(list.background);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    // SDL draws untextured geometry with the renderer's own blend mode; without this a translucent
    // plain shape would overwrite what is below it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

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
                SDL_Texture* texture = nullptr;
                if (!item.image.empty()) {
                    texture =
                        textures_.Get(item.image, item.imagePixelSize.x, item.imagePixelSize.y)
                            .texture;
                    // A missing picture (already logged by the cache) draws nothing rather
                    // than a blank box where the art should be.
                    if (!texture) {
                        ++stats_.itemsSkipped;
                        break;
                    }
                }
                // The waiting triangles belong to the old texture, so they go out before
                // batchTexture_ changes. Textures A, A, B, A take three geometry calls.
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
                // Triangles already waiting were added under the old clip and must be drawn before
                // it changes.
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
    textures_.EndFrame();
    texts_.EndFrame();
}

void DrawListRenderer::FlushBatch() {
    if (batch_.empty()) return;
    batch_.Flush(renderer_, batchTexture_);
    ++stats_.geometryCalls;
}

// Places the measured block in the item's rectangle by its alignment; empty when there is nothing
// to show. With y up the top edge is yMax: a block 40 high in a box from y 600 to 700 sits at 660
// for upper, 630 for middle and 600 for lower alignment.
Rect DrawListRenderer::TextBounds(const DrawItem& item) {
    if (item.text.empty()) return {};
    const TextCache::Block size = texts_.Measure(item.text, StyleOf(item));
    if (size.width <= 0 || size.height <= 0) return {};
    const Rect& r = item.rect;
    float x = r.x;
    if (HorizontalPart(item.align) == TextHAlign::Center) x = r.x + (r.width - size.width) / 2;
    if (HorizontalPart(item.align) == TextHAlign::Right) x = r.xMax() - size.width;
    float y = r.y + (r.height - size.height) / 2;
    if (VerticalPart(item.align) == 0) y = r.yMax() - size.height;
    if (VerticalPart(item.align) == 2) y = r.y;
    // Whole pixels keep unrotated glyphs sharp.
    return {std::round(x), std::round(y), static_cast<float>(size.width),
            static_cast<float>(size.height)};
}

void DrawListRenderer::DrawText(const DrawItem& item) {
    const Rect bounds = TextBounds(item);
    if (bounds.width <= 0) return;
    const TextCache::Block block = texts_.Get(item.text, StyleOf(item));
    if (!block.texture) return;
    ++stats_.textsDrawn;

    const SDL_FRect dst = ToSdlRect(bounds, height_);
    const Vec2 pivot = item.rect.center();
    // Text turns about the centre of the item's rectangle, not of the text block, and SDL wants
    // that point relative to the target's top left corner: a left-aligned block at x 100 in a box
    // 200 wide turns about x 100 of its own.
    const SDL_FPoint centre{pivot.x - dst.x, (height_ - pivot.y) - dst.y};
    // Counter-clockwise with y up is clockwise-negative in SDL's y-down space.
    const double angle = -item.rotationDegrees;
    auto copy = [&](const SDL_FRect& at) {
        if (angle == 0) {
            SDL_RenderCopyF(renderer_, block.texture, nullptr, &at);
        } else {
            SDL_RenderCopyExF(renderer_, block.texture, nullptr, &at, angle, &centre,
                              SDL_FLIP_NONE);
        }
    };
    // The stamps go down first so that the text covers their middle. Thickness follows the font:
    // size 40 gives 2.5, rounded to 3, and sizes below 24 stay at 1.
    if (item.outline.a > 0) {
        // An outline as the text stamped around itself in the outline colour.
        const float t = std::max(1.0f, std::round(item.fontSize / 16.0f));
        Tint(block.texture, item.outline);
        static constexpr int kDirs[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                            {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
        for (const auto& d : kDirs) {
            SDL_FRect at = dst;
            at.x += d[0] * t;
            at.y += d[1] * t;
            copy(at);
        }
    }
    Tint(block.texture, item.color);
    copy(dst);
}

void DrawListRenderer::PushClip(const Rect& rect) {
    const SDL_FRect f = ToSdlRect(rect, height_);
    SDL_Rect r{static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)), 0, 0};
    r.w = static_cast<int>(std::ceil(f.x + f.w)) - r.x;
    r.h = static_cast<int>(std::ceil(f.y + f.h)) - r.y;
    if (!clips_.empty()) {
        SDL_Rect inner{};
        // False means no overlap. The zero size then hides everything up to the matching pop,
        // nested clips included.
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
