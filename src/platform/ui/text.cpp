/*
 * Turns a text component into one text item, with the transform's scale folded into the font size
 * and its rotation passed as an angle.
 */
#include "platform/ui/text.h"

#include "platform/ui/rect_transform.h"

namespace engine {

void Text::AppendDraws(DrawList& list, const GraphicDrawArgs& args) const {
    const RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    Vec3 w[4];
    rt->GetWorldCorners(w);  // bottom-left, top-left, top-right, bottom-right
    Vec2 bl{w[0].x, w[0].y}, tl{w[1].x, w[1].y}, br{w[3].x, w[3].y};
    float width = Vec2::Distance(bl, br);
    float height = Vec2::Distance(bl, tl);
    Rect local = rt->rect();
    // The box is the unrotated rectangle about its screen centre; the rotation rides along.
    float scale =
        local.height > 0 ? height / local.height : (local.width > 0 ? width / local.width : 1.0f);
    Vec2 centre = (Vec2{w[0].x, w[0].y} + Vec2{w[2].x, w[2].y}) * 0.5f;

    DrawItem& item = list.items.emplace_back();
    item.kind = DrawItem::Kind::Text;
    item.rect = {centre.x - width / 2, centre.y - height / 2, width, height};
    item.text = text;
    item.fontSize = fontSize * scale;
    item.color = color * args.tint;
    item.align = alignment;
    item.wrap = wrap;
    item.bold = bold;
    float z = rt->eulerAngles().z;
    // Angles above 180 become negative turns: 350 is passed as -10.
    item.rotationDegrees = z > 180 ? z - 360 : z;
    item.outline = outline;
    // The outline fades with the tint but keeps its own colour.
    item.outline.a *= args.tint.a;
    item.source = args.source;
}

}  // namespace engine
