/*
 * Finds a graphic's rectangle through its object and its canvas through the parents, and tests
 * pointer hits against the rectangle first, so the filter sees only points inside.
 */
#include "platform/ui/graphic.h"

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return sceneObject()->rectTransform();
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

bool Graphic::HitTest(Vec2 screenPoint) const {
    const RectTransform* rt = rectTransform();
    if (!rt || !rt->ContainsWorldPoint(screenPoint)) return false;
    return !raycastFilter || raycastFilter(screenPoint);
}

}  // namespace engine
