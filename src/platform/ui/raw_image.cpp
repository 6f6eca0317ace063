#include "platform/ui/raw_image.h"

#include "platform/backend/draw_list.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void RawImage::AppendDraws(DrawList& list, const GraphicDrawArgs& args) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Vec3 w[4];
    rt->GetWorldCorners(w);  // bottom-left, top-left, top-right, bottom-right
    const Vec2 corners[4] = {
        {w[0].x, w[0].y}, {w[3].x, w[3].y}, {w[2].x, w[2].y}, {w[1].x, w[1].y}};
    // uvRect counts up from the bottom; draw items count v down from the top.
    DrawItem& item =
        list.AddQuad(corners, color * args.tint, texture, {uvRect.xMin(), 1 - uvRect.yMax()},
                     {uvRect.xMax(), 1 - uvRect.yMin()});
    item.source = args.source;
}

}  // namespace engine
