#pragma once
// BoxCollider2D: an axis-aligned box on the object's x/y plane, `size` world units before
// the object's scale, shifted by `offset`. Trigger contacts need at least one trigger in
// the pair; a disabled collider (or one on an inactive object) touches nothing.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Rigidbody2D;

class BoxCollider2D : public Behaviour {
  public:
    Vec2 size{1, 1};
    Vec2 offset;
    bool isTrigger = false;

    BoxCollider2D();  // joins the current engine's physics system

    // The world-space box around the rotated, scaled box.
    Rect bounds() const;
    // The body on this object or the nearest parent that has one, or null.
    Rigidbody2D* attachedRigidbody() const;
};

}  // namespace engine
