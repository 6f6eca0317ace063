/*
 * Walks canvas trees depth first, parents before children, and calls the hooks a subclass
 * overrides. Visit hands the group state down by value, so siblings don't affect each other, while
 * the open clip is a member that each clipping object narrows and then restores. Scroll views
 * register their viewport on the way down, so the viewport object opens a clip when the walk
 * reaches it.
 */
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
    // Clamped so that rectangles that don't meet give size 0: x ranges 0..100 and 150..200 give
    // width 0, not -50.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// Takes the minimum and maximum of all four corners, so a rotated rectangle yields the upright box
// around it.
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
    // Clips and viewports belong to one canvas; the same walk object goes on to the next with
    // neither.
    clip_.reset();
    viewports_.clear();
    SceneObject* root = canvas.sceneObject();
    if (root->activeInHierarchy() && !root->destroyed()) Visit(*root, {});
}

void CanvasWalk::Visit(SceneObject& obj, UiGroupState state) {
    // One cast per component (the transform, always first, is skipped). Components marked
    // for destruction already count as gone.
    const size_t first = found_.size();
    bool masked = false;
    const auto& components = obj.components();
    for (size_t i = 1; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->destroyed()) continue;
        auto* ui = dynamic_cast<UiBehaviour*>(c);
        if (!ui || !ui->enabled()) continue;
        switch (ui->uiRole()) {
            case UiBehaviour::Role::CanvasGroup:
                // Groups cover the object's own graphics too.
                state = state.Under(static_cast<CanvasGroup&>(*ui));
                break;
            case UiBehaviour::Role::ScrollRect: {
                auto& scroll = static_cast<ScrollRect&>(*ui);
                // Noted before the clip test below, so a scroll view whose viewport is its own
                // rectangle clips as well.
                if (RectTransform* view = scroll.viewRect()) viewports_.push_back(view);
                OnScrollRect(scroll);
                break;
            }
            case UiBehaviour::Role::RectMask:
                masked = true;
                break;
            case UiBehaviour::Role::Button:
            case UiBehaviour::Role::Graphic:
                // Held back until the loop ends, so a CanvasGroup later in the component list
                // still covers this button or graphic.
                found_.push_back(ui);
                break;
        }
    }

    RectTransform* rt = obj.rectTransform();
    // Kept to restore the parent's clip once this subtree is done.
    std::optional<Rect> outer = clip_;
    bool clipping =
        rt && (masked || std::find(viewports_.begin(), viewports_.end(), rt) != viewports_.end());
    if (clipping) {
        Rect bounds = ScreenBounds(*rt);
        clip_ = outer ? Intersect(*outer, bounds) : bounds;
        // The hook gets this object's own bounds, while clip() already holds the intersection with
        // the outer clips.
        OnClipPush(obj, bounds);
    }

    // Buttons before graphics, so a button's tint is known when its graphic draws.
    for (size_t i = first; i < found_.size(); ++i)
        if (found_[i]->uiRole() == UiBehaviour::Role::Button)
            OnButton(static_cast<Button&>(*found_[i]), state);
    if (rt)
        for (size_t i = first; i < found_.size(); ++i)
            if (found_[i]->uiRole() == UiBehaviour::Role::Graphic)
                OnGraphic(static_cast<Graphic&>(*found_[i]), state);
    // Emptied of this object's entries before the children reuse the vector.
    found_.resize(first);

    for (Transform* child : obj.transform()->children()) {
        SceneObject* o = child->sceneObject();
        // activeSelf is enough here: WalkCanvas checked the root's whole hierarchy, and an
        // inactive parent is never entered.
        if (o->activeSelf() && !o->destroyed()) Visit(*o, state);
    }

    if (clipping) {
        OnClipPop();
        clip_ = outer;
    }
}

}  // namespace engine
