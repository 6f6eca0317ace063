/*
 * Turns an image into a screen-space quad, or into a triangle fan for a partial radial fill. The
 * visible shape is worked out in the unit square, then carried through the rectangle and its
 * transform, so rotation and scale apply to both kinds. The same unit coordinates give the texture
 * coordinates, which crops the sprite instead of squeezing it. An empty fill adds no item.
 */
#include "platform/ui/image.h"

#include "platform/backend/draw_list.h"
#include "platform/ui/image_fill.h"
#include "platform/ui/rect_transform.h"

namespace engine {

namespace {

// The largest part of `r` with the sprite's aspect, placed by the pivot like the rectangle.
Rect FitAspect(const Rect& r, Vec2 spriteSize, Vec2 pivot) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float aspect = spriteSize.x / spriteSize.y;
    Rect out = r;
    // A 200 x 100 rectangle with a square sprite gives 2 > 1: the width becomes 100 and, at pivot
    // 0.5, x moves in by 50, so the pivot stays put.
    if (r.width / r.height > aspect) {
        out.width = r.height * aspect;
        out.x += (r.width - out.width) * pivot.x;
    } else {
        out.height = r.width / aspect;
        out.y += (r.height - out.height) * pivot.y;
    }
    return out;
}

}  // namespace

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite.pixelSize.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite.pixelSize.y);
}

void Image::AppendDraws(DrawList& list, const GraphicDrawArgs& args) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (preserveAspect && sprite) r = FitAspect(r, sprite.pixelSize, rt->pivot());
    Color c = color * sprite.tint * args.tint;
    auto screen = [&](Vec2 unit) {
        Vec3 w = rt->TransformPoint({r.x + unit.x * r.width, r.y + unit.y * r.height, 0});
        return Vec2{w.x, w.y};
    };
    // SVGs rasterise at the size of the whole image even when only part of it shows, so a
    // running fill does not re-rasterise every frame.
    Vec2 fullSize{Vec2::Distance(screen({0, 0}), screen({1, 0})),
                  Vec2::Distance(screen({0, 0}), screen({0, 1}))};

    // A fill amount of 1 or more skips both fill paths and draws the plain quad.
    bool filled = type == Type::Filled && fillAmount < 1;
    if (filled && fillMethod == FillMethod::Radial360) {
        std::vector<Vec2> fan = RadialFillFan(fillOrigin, fillClockwise, fillAmount);
        if (fan.size() < 3) return;
        DrawItem& item = list.items.emplace_back();
        item.kind = DrawItem::Kind::Triangles;
        item.image = sprite.path;
        item.imagePixelSize = fullSize;
        item.color = c;
        for (Vec2 u : fan) item.vertices.push_back({screen(u), c, {u.x, 1 - u.y}});
        // Each triangle shares the centre at index 0: five points give 0-1-2, 0-2-3 and 0-3-4.
        for (size_t i = 1; i + 1 < fan.size(); ++i)
            item.indices.insert(item.indices.end(),
                                {0, static_cast<uint16_t>(i), static_cast<uint16_t>(i + 1)});
        item.source = args.source;
        return;
    }

    Rect u{0, 0, 1, 1};
    if (filled) {
        // A horizontal fill of 0.25 from origin 1 spans x 0.75 to 1, and samples just that quarter
        // of the sprite.
        u = BarFill(fillMethod == FillMethod::Horizontal, fillOrigin, fillAmount);
        if (u.width <= 0 || u.height <= 0) return;
    }
    const Vec2 corners[4] = {screen({u.xMin(), u.yMin()}), screen({u.xMax(), u.yMin()}),
                             screen({u.xMax(), u.yMax()}), screen({u.xMin(), u.yMax()})};
    DrawItem& item =
        list.AddQuad(corners, c, sprite.path, {u.xMin(), 1 - u.yMax()}, {u.xMax(), 1 - u.yMin()});
    item.imagePixelSize = fullSize;
    item.source = args.source;
}

}  // namespace engine
