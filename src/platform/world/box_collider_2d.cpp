/*
 * Works out the world rectangle that the physics step compares for contacts, and finds the body a
 * box moves with.
 */
#include "platform/world/box_collider_2d.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/world/physics_system.h"
#include "platform/world/renderer.h"
#include "platform/world/rigidbody_2d.h"

namespace engine {

BoxCollider2D::BoxCollider2D() {
    if (PhysicsSystem* system = PhysicsSystem::Current()) system->Track(this);
}

Rect BoxCollider2D::bounds() const {
    const Vec2 half = size * 0.5f;
    const Mat4& m = transform()->localToWorldMatrix();
    // All four corners are transformed because rotation can make any of them the outermost. A 1 x
    // 1 box at scale 1 turned 45 degrees about z gives a rectangle about 1.41 x 1.41.
    const Vec3 corners[4] = {
        m.MultiplyPoint3x4({offset.x - half.x, offset.y - half.y, 0}),
        m.MultiplyPoint3x4({offset.x + half.x, offset.y - half.y, 0}),
        m.MultiplyPoint3x4({offset.x + half.x, offset.y + half.y, 0}),
        m.MultiplyPoint3x4({offset.x - half.x, offset.y + half.y, 0}),
    };
    return BoundsOf(corners);
}

Rigidbody2D* BoxCollider2D::attachedRigidbody() const {
    return sceneObject()->GetComponentInParent<Rigidbody2D>(true);
}

}  // namespace engine
