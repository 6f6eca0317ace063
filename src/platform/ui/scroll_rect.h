#pragma once
// ScrollRect: a scroll view. Dragging a pointer over it moves its content inside the
// viewport (its own rectangle unless one is set), which clips what is drawn below it.
// Clamped movement keeps the content covering the viewport; with inertia the content keeps
// gliding after a release and slows down.

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_behaviour.h"
#include "platform/ui/ui_event.h"

namespace engine {

class ScrollRect : public UiBehaviour {
  public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the velocity left after one second
    Ref<RectTransform> viewport;      // none: this object's rectangle
    UiEvent<Vec2> onValueChanged;     // the normalised position after a move

    RectTransform* viewRect() const;
    Vec2 velocity() const { return velocity_; }  // canvas units per second
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // 0..1 on each axis: 0 = content at its left / bottom end, 1 = at its right / top end.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);

    // Pointer drag in screen pixels, driven by the event system.
    void BeginDrag(Vec2 screenPoint);
    void Drag(Vec2 screenPoint);
    void EndDrag();
    // Inertia and clamping for one frame of real time (seconds); the event system calls it.
    void Step(float unscaledDeltaTime);

    Role uiRole() const final { return Role::ScrollRect; }

  private:
    struct Bounds {
        Vec2 min, max;
    };
    Bounds ContentBounds() const;  // in the viewport's local space
    Bounds ViewBounds() const;
    Vec2 ClampOffset(Vec2 delta) const;  // how far content must move to be in bounds
    void MoveContentTo(Vec2 anchoredPosition);

    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointerStartLocal_;
    Vec2 contentStart_;
    Vec2 prevContentPosition_;
};

}  // namespace engine
