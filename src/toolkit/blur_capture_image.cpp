/*
 * Replays a captured draw list inside this image's rectangle. Every recorded position goes from
 * texture pixels through uvRect and the local rectangle to the screen, while sizes are multiplied
 * by the scale measured from that same mapping. The copied items sit between a clip push and a
 * matching pop, so parts outside the rectangle's bounds stay hidden.
 */
#include "toolkit/blur_capture_image.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"

namespace lumen {

namespace {

// Accepts the corners in either order, which matters when the mapping flips an axis: (5, 8) and
// (2, 10) give x 2, y 8, width 3, height 2.
engine::Rect BoundsOf(engine::Vec2 a, engine::Vec2 b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

}  // namespace

void CaptureImage::AppendDraws(engine::DrawList& list, const engine::GraphicDrawArgs& args) const {
    const engine::RectTransform* rt = rectTransform();
    // These sizes are divisors in the mapping below, so zero or negative ones fall back to the
    // plain raw image.
    if (!picture || picture->width <= 0 || picture->height <= 0 || uvRect.width <= 0 ||
        uvRect.height <= 0) {
        RawImage::AppendDraws(list, args);
        return;
    }
    if (!rt) return;
    const engine::Rect r = rt->rect();
    const float pw = static_cast<float>(picture->width), ph = static_cast<float>(picture->height);
    // Texture pixel -> the rectangle's local frame -> screen.
    auto map = [&](engine::Vec2 p) {
        // With a picture 200 wide and uvRect x 0.25, width 0.5, pixel 100 gives (0.5 - 0.25) / 0.5
        // = 0.5, the middle. Pixel 0 gives -0.5, left of the rectangle, and is left to the clip.
        const float u = (p.x / pw - uvRect.x) / uvRect.width;
        const float v = (p.y / ph - uvRect.y) / uvRect.height;
        const engine::Vec3 s = rt->TransformPoint({r.x + u * r.width, r.y + v * r.height, 0});
        return engine::Vec2{s.x, s.y};
    };
    const engine::Vec2 origin = map({0, 0});
    // Screen length of one texture pixel along each axis. Measuring distances keeps it right under
    // rotation and never negative.
    const engine::Vec2 scale{engine::Vec2::Distance(origin, map({1, 0})),
                             engine::Vec2::Distance(origin, map({0, 1}))};
    const engine::Color tint = color * args.tint;
    const std::string source = args.source ? *args.source : std::string{};

    engine::Vec3 corners[4];
    rt->GetWorldCorners(corners);
    // The clip is an upright rectangle, so a rotated image is clipped to the box around its four
    // corners.
    const engine::Rect clip =
        BoundsOf({std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x}),
                  std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y})},
                 {std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x}),
                  std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y})});
    // Filled completely before the loop, because later emplace_back calls may move the items and
    // invalidate this reference.
    engine::DrawItem& push = list.items.emplace_back();
    push.kind = engine::DrawItem::Kind::ClipPush;
    push.rect = clip;
    push.source = source;

    for (const engine::DrawItem& item : picture->items) {
        engine::DrawItem& out = list.items.emplace_back(item);
        out.source = source;
        switch (item.kind) {
            case engine::DrawItem::Kind::Triangles:
                out.color = item.color * tint;
                for (engine::DrawVertex& v : out.vertices) {
                    v.position = map(v.position);
                    v.color = v.color * tint;
                }
                out.imagePixelSize = {item.imagePixelSize.x * scale.x,
                                      item.imagePixelSize.y * scale.y};
                break;
            case engine::DrawItem::Kind::Text:
                out.rect = BoundsOf(map({item.rect.x, item.rect.y}),
                                    map({item.rect.xMax(), item.rect.yMax()}));
                // Text has one size, so only the vertical scale counts: 20 at a scale of 1.5
                // becomes 30.
                out.fontSize = item.fontSize * scale.y;
                out.color = item.color * tint;
                out.outline = item.outline * tint;
                break;
            case engine::DrawItem::Kind::ClipPush:
                out.rect = BoundsOf(map({item.rect.x, item.rect.y}),
                                    map({item.rect.xMax(), item.rect.yMax()}));
                break;
            case engine::DrawItem::Kind::ClipPop:
                // Copied unchanged; it closes a push recorded in the picture.
                break;
        }
    }
    // Balances the push made before the loop; without it, graphics drawn afterwards would stay
    // clipped to this image.
    engine::DrawItem& pop = list.items.emplace_back();
    pop.kind = engine::DrawItem::Kind::ClipPop;
    pop.source = source;
}

}  // namespace lumen
