#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"

namespace engine {

// Positions are worked out in the viewport's local space; the content is expected to be a
// child of the viewport (or to share its frame), so a move there is a move of its anchored
// position.

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return sceneObject()->rectTransform();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    Rect r = viewRect()->rect();
    return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* view = viewRect();
    Vec3 corners[4];
    content->GetWorldCorners(corners);
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const Vec3& w : corners) {
        Vec3 p = view->InverseTransformPoint(w);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

// How far the content, moved by `delta`, has to move back to cover the viewport. Content
// smaller than the viewport counts as stretched to it about its pivot, so it rests where its
// pivot says (a list pivoted at its top stays at the top).
Vec2 ScrollRect::ClampOffset(Vec2 delta) const {
    Bounds c = ContentBounds();
    Bounds v = ViewBounds();
    Vec2 pivot = content->pivot();
    auto axis = [](float cmin, float cmax, float vmin, float vmax, float pivot) {
        float excess = (vmax - vmin) - (cmax - cmin);
        if (excess > 0) {
            cmin -= excess * pivot;
            cmax += excess * (1 - pivot);
        }
        if (cmin > vmin) return vmin - cmin;
        if (cmax < vmax) return vmax - cmax;
        return 0.0f;
    };
    Vec2 offset;
    if (horizontal)
        offset.x = axis(c.min.x + delta.x, c.max.x + delta.x, v.min.x, v.max.x, pivot.x);
    if (vertical) offset.y = axis(c.min.y + delta.y, c.max.y + delta.y, v.min.y, v.max.y, pivot.y);
    return offset;
}

void ScrollRect::MoveContentTo(Vec2 anchoredPosition) {
    if (content->anchoredPosition() == anchoredPosition) return;
    content->SetAnchoredPosition(anchoredPosition);
    onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() const {
    if (!content) return {};
    Bounds c = ContentBounds();
    Bounds v = ViewBounds();
    auto axis = [](float cmin, float cmax, float vmin, float vmax) {
        float hidden = (cmax - cmin) - (vmax - vmin);
        return hidden > 0 ? (vmin - cmin) / hidden : 0.0f;
    };
    return {axis(c.min.x, c.max.x, v.min.x, v.max.x), axis(c.min.y, c.max.y, v.min.y, v.max.y)};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    if (!content) return;
    Bounds c = ContentBounds();
    Bounds v = ViewBounds();
    auto axis = [](float target, float cmin, float cmax, float vmin, float vmax) {
        float hidden = (cmax - cmin) - (vmax - vmin);
        return hidden > 0 ? (vmin - target * hidden) - cmin : 0.0f;
    };
    Vec2 pos = content->anchoredPosition();
    if (horizontal) pos.x += axis(p.x, c.min.x, c.max.x, v.min.x, v.max.x);
    if (vertical) pos.y += axis(p.y, c.min.y, c.max.y, v.min.y, v.max.y);
    velocity_ = {};
    MoveContentTo(pos);
}

void ScrollRect::BeginDrag(Vec2 screenPoint) {
    if (!content) return;
    dragging_ = true;
    velocity_ = {};
    Vec3 local = viewRect()->InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    pointerStartLocal_ = {local.x, local.y};
    contentStart_ = content->anchoredPosition();
    prevContentPosition_ = contentStart_;
}

void ScrollRect::Drag(Vec2 screenPoint) {
    if (!dragging_ || !content) return;
    Vec3 local = viewRect()->InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    Vec2 delta = Vec2{local.x, local.y} - pointerStartLocal_;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    Vec2 pos = contentStart_ + delta;
    if (movementType == MovementType::Clamped)
        pos += ClampOffset(pos - content->anchoredPosition());
    MoveContentTo(pos);
}

void ScrollRect::EndDrag() {
    dragging_ = false;
}

void ScrollRect::Step(float dt) {
    if (!content || dt <= 0) return;
    Vec2 pos = content->anchoredPosition();
    if (dragging_) {
        // Smoothed, so the glide after a release follows the last few frames of the drag.
        if (inertia) {
            Vec2 now = (pos - prevContentPosition_) / dt;
            velocity_ = Vec2::Lerp(velocity_, now, dt * 10);
        }
        prevContentPosition_ = pos;
        return;
    }
    if (inertia && !(velocity_ == Vec2{})) {
        velocity_ *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_.x) < 1) velocity_.x = 0;
        if (std::abs(velocity_.y) < 1) velocity_.y = 0;
        if (!horizontal) velocity_.x = 0;
        if (!vertical) velocity_.y = 0;
        pos += velocity_ * dt;
    } else {
        velocity_ = {};
    }
    if (movementType == MovementType::Clamped) {
        Vec2 offset = ClampOffset(pos - content->anchoredPosition());
        // Hitting an end stops the glide along that axis.
        if (offset.x != 0) velocity_.x = 0;
        if (offset.y != 0) velocity_.y = 0;
        pos += offset;
    }
    MoveContentTo(pos);
    prevContentPosition_ = pos;
}

}  // namespace engine
