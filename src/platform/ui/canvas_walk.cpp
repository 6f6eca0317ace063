#include "platform/ui/canvas_walk.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace engine {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

Rect ScreenBounds(const RectTransform& rect) {
    Vec3 c[4];
    rect.GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void CanvasWalk::WalkScene(const Scene& scene) {
    for (Canvas* canvas : Canvas::RootCanvases(scene)) WalkCanvas(*canvas);
}

void CanvasWalk::WalkCanvas(Canvas& canvas) {
    clip_.reset();
    viewports_.clear();
    SceneObject* root = canvas.sceneObject();
    if (root->activeInHierarchy() && !root->destroyed()) Visit(*root, {});
}

bool CanvasWalk::Clips(SceneObject& obj) {
    if (auto* mask = obj.GetComponent<RectMask2D>(); mask && mask->enabled()) return true;
    const RectTransform* rt = obj.rectTransform();
    return std::find(viewports_.begin(), viewports_.end(), rt) != viewports_.end();
}

void CanvasWalk::Visit(SceneObject& obj, UiGroupState state) {
    // One pass over the components: groups first (they cover the object's own graphics),
    // then buttons (so their tint is known before their graphics draw), then graphics.
    // Components marked for destruction already count as gone.
    for (const auto& c : obj.components()) {
        if (c->destroyed()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get()); group && group->enabled())
            state = state.Under(*group);
        else if (auto* scroll = dynamic_cast<ScrollRect*>(c.get()); scroll && scroll->enabled()) {
            if (RectTransform* view = scroll->viewRect()) viewports_.push_back(view);
            OnScrollRect(*scroll);
        }
    }

    RectTransform* rt = obj.rectTransform();
    std::optional<Rect> outer = clip_;
    bool clipping = rt && Clips(obj);
    if (clipping) {
        Rect bounds = ScreenBounds(*rt);
        clip_ = outer ? Intersect(*outer, bounds) : bounds;
        OnClipPush(obj, bounds);
    }

    for (const auto& c : obj.components())
        if (auto* button = dynamic_cast<Button*>(c.get());
            button && button->enabled() && !button->destroyed())
            OnButton(*button, state);
    if (rt)
        for (const auto& c : obj.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->destroyed())
                OnGraphic(*g, state);

    for (Transform* child : obj.transform()->children()) {
        SceneObject* o = child->sceneObject();
        if (o->activeSelf() && !o->destroyed()) Visit(*o, state);
    }

    if (clipping) {
        OnClipPop();
        clip_ = outer;
    }
}

}  // namespace engine
