/*
 * Turns pointer calls into button clicks and scroll drags, and answers whether a pointer is over
 * UI. Each press raycasts through a CanvasWalk, then climbs from the hit graphic to the nearest
 * enabled Button and ScrollRect, which the Pointer entry holds until release. Moves may turn the
 * press into a drag, and the release ends that drag or clicks the button. A second list, over_,
 * lives for one frame: BeginFrame must clear it before that frame's pointers are recorded.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_walk.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_frame_system.h"

namespace engine {

namespace {

// Edges count as inside on all four sides.
bool Inside(const Rect& r, Vec2 p) {
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

// The last raycast target drawn under the point wins: it is the one on top.
class RaycastWalk : public CanvasWalk {
  public:
    explicit RaycastWalk(Vec2 point) : point_(point) {}
    Graphic* hit = nullptr;

  protected:
    void OnGraphic(Graphic& g, const UiGroupState& state) override {
        if (!g.raycastTarget || !state.blocksRaycasts) return;
        if (clip() && !Inside(*clip(), point_)) return;
        // No early exit: the walk runs in draw order, so a later hit simply replaces this one.
        if (g.HitTest(point_)) hit = &g;
    }

  private:
    Vec2 point_;
};

// Only collects the scroll views, so StepScrolling can run their listeners after the walk has
// finished with the tree.
class ScrollWalk : public CanvasWalk {
  public:
    std::vector<Ref<ScrollRect>> found;

  protected:
    void OnScrollRect(ScrollRect& s) override { found.emplace_back(&s); }
};

Scene* CurrentSceneOrNull() {
    Engine* e = Engine::TryCurrent();
    return e ? &e->scene() : nullptr;
}

// Among children named `name`, the first active one, else the first one.
Transform* Step(const std::vector<Transform*>& candidates, std::string_view name) {
    Transform* first = nullptr;
    for (Transform* t : candidates) {
        SceneObject* o = t->sceneObject();
        if (o->name != name || o->destroyed()) continue;
        if (o->activeInHierarchy()) return t;
        if (!first) first = t;
    }
    return first;
}

// Follows the path level by level from the scene roots. Empty segments are skipped, so
// "Canvas//startBtn/" finds the same object as "Canvas/startBtn"; an empty path gives null. Step
// settles on one object per name without backtracking, so a missing child there fails the path
// even if a namesake has it.
SceneObject* ResolvePath(const Scene& scene, std::string_view path) {
    const std::vector<Transform*>* level = &scene.roots();
    Transform* at = nullptr;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        at = Step(*level, name);
        if (!at) return nullptr;
        level = &at->children();
    }
    return at ? at->sceneObject() : nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
    Engine* engine = Engine::TryCurrent();
    UiFrameSystem* system = engine ? engine->FindSystem<UiFrameSystem>() : nullptr;
    return system ? &system->eventSystem() : nullptr;
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    for (Over& o : over_)
        if (o.id == pointerId) {
            // A pointer that was merely noted is raycast on the first question, and the answer is
            // kept for the rest of the frame. This is why over_ is mutable.
            if (!o.known) {
                o.over = Raycast(o.at) != nullptr;
                o.known = true;
            }
            return o.over;
        }
    return false;
}

Graphic* EventSystem::Raycast(Vec2 screenPoint) const {
    Scene* scene = CurrentSceneOrNull();
    if (!scene) return nullptr;
    RaycastWalk walk(screenPoint);
    walk.WalkScene(*scene);
    return walk.hit;
}

EventSystem::Pointer* EventSystem::Find(int pointerId) {
    for (Pointer& p : pointers_)
        if (p.id == pointerId) return &p;
    return nullptr;
}

// Keeps one entry per pointer id, so the latest event of the frame decides the answer.
void EventSystem::Record(int pointerId, Vec2 at, bool over, bool known) {
    for (Over& o : over_)
        if (o.id == pointerId) {
            o = {pointerId, at, over, known};
            return;
        }
    over_.push_back({pointerId, at, over, known});
}

// Skips disabled buttons and goes on upwards, but stops at one that is enabled and not
// interactable. That button takes the press, and Click then refuses it, so no button further up
// fires instead.
Button* EventSystem::ButtonAbove(Graphic* hit) {
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (auto* b = t->sceneObject()->GetComponent<Button>(); b && b->enabled()) return b;
    return nullptr;
}

ScrollRect* EventSystem::ScrollAbove(Graphic* hit) {
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (auto* s = t->sceneObject()->GetComponent<ScrollRect>(); s && s->enabled()) return s;
    return nullptr;
}

void EventSystem::PointerDown(int pointerId, Vec2 screenPoint) {
    // The stale press ends as canceled: its drag is finished and its button released, but nothing
    // is clicked.
    if (Pointer* held = Find(pointerId); held && held->down)
        PointerUp(pointerId, held->position, true);  // a release we never saw
    // Raycast after that release, since ending a drag may change what lies under the pointer.
    Graphic* hit = Raycast(screenPoint);
    Record(pointerId, screenPoint, hit != nullptr);
    Pointer* p = Find(pointerId);
    if (!p) p = &pointers_.emplace_back();
    *p = Pointer{};
    p->id = pointerId;
    p->down = true;
    p->pressPosition = p->position = screenPoint;
    Button* button = ButtonAbove(hit);
    p->pressed = button;
    p->dragTarget = ScrollAbove(hit);
    if (button) button->pressed_ = true;
}

void EventSystem::PointerMove(int pointerId, Vec2 screenPoint) {
    Pointer* p = Find(pointerId);
    if (!p || !p->down) {
        NotePointer(pointerId, screenPoint);
        return;
    }
    Record(pointerId, screenPoint, Raycast(screenPoint) != nullptr);
    p->position = screenPoint;
    ScrollRect* scroll = p->dragTarget.get();
    // A press at (100, 100) moved to (106, 108) has gone exactly 10 pixels and starts the drag.
    // Distance is measured from the press, so slow movement adds up over several events.
    if (!p->dragging && scroll && Vec2::Distance(screenPoint, p->pressPosition) >= kDragThreshold) {
        // A drag on a scroll view is not a tap on the button it started on.
        p->dragging = true;
        if (Button* b = p->pressed.get()) b->pressed_ = false;
        p->pressed = nullptr;
        // Starts at the press position, not the current one; the Drag call below then brings in
        // the movement made before the threshold.
        scroll->BeginDrag(p->pressPosition);
    }
    if (p->dragging && scroll) scroll->Drag(screenPoint);
}

void EventSystem::PointerUp(int pointerId, Vec2 screenPoint, bool canceled) {
    Pointer* p = Find(pointerId);
    if (!p || !p->down) {
        NotePointer(pointerId, screenPoint);
        return;
    }
    Graphic* hit = Raycast(screenPoint);
    Record(pointerId, screenPoint, hit != nullptr);
    // Both targets are read before the erase, which invalidates p.
    Button* pressed = p->pressed.get();
    ScrollRect* scroll = p->dragging ? p->dragTarget.get() : nullptr;
    // Erased before EndDrag and Click, so listeners that send pointer events find this press
    // already over.
    pointers_.erase(pointers_.begin() + (p - pointers_.data()));
    if (scroll) scroll->EndDrag();
    if (!pressed) return;
    // Cleared before Click, because a listener may destroy the button.
    pressed->pressed_ = false;
    // The release may land on a different graphic, as long as the same button is the nearest one
    // above it.
    if (!canceled && ButtonAbove(hit) == pressed) pressed->Click();
}

// Finds the button by path and clicks it without a raycast, so graphics covering it or clips
// hiding it don't matter. The tests run from the object to the button's state so that the error
// names the first obstacle; IsInteractable alone would cover the disabled and gated cases but not
// tell them apart.
bool EventSystem::ClickPath(std::string_view path) {
    Scene* scene = CurrentSceneOrNull();
    std::string quoted;
    quoted.reserve(path.size() + 2);
    quoted.append(1, '"').append(path).append(1, '"');
    SceneObject* obj = scene ? ResolvePath(*scene, path) : nullptr;
    if (!obj) {
        Log::Error("ClickPath: no object at " + quoted);
        return false;
    }
    if (!obj->activeInHierarchy()) {
        Log::Error("ClickPath: " + quoted + " is inactive");
        return false;
    }
    Button* button = obj->GetComponent<Button>();
    if (!button) {
        Log::Error("ClickPath: " + quoted + " has no Button");
        return false;
    }
    if (!button->enabled()) {
        Log::Error("ClickPath: the Button at " + quoted + " is disabled");
        return false;
    }
    if (!button->IsInteractable()) {
        Log::Error("ClickPath: the Button at " + quoted + " is not interactable");
        return false;
    }
    return button->Click();
}

// pointers_ is left alone, so a press or drag carries on across frames.
void EventSystem::BeginFrame() {
    over_.clear();
}

// Leaves the raycast to IsPointerOverUI, so a hovering pointer nobody asks about costs no walk.
void EventSystem::NotePointer(int pointerId, Vec2 screenPoint) {
    Record(pointerId, screenPoint, false, false);
}

void EventSystem::StepScrolling(float unscaledDeltaTime) {
    Scene* scene = CurrentSceneOrNull();
    if (!scene) return;
    ScrollWalk walk;
    walk.WalkScene(*scene);
    // Refs: a scroll view's listener may destroy another one.
    for (const Ref<ScrollRect>& s : walk.found)
        if (ScrollRect* scroll = s.get()) scroll->Step(unscaledDeltaTime);
}

}  // namespace engine
