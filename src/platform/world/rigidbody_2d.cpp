/*
 * Gathers forces between physics steps and turns them into velocity and movement.
 */
#include "platform/world/rigidbody_2d.h"

#include "platform/core/transform.h"
#include "platform/world/physics_system.h"

namespace engine {

Rigidbody2D::Rigidbody2D() {
    if (PhysicsSystem* system = PhysicsSystem::Current()) system->Track(this);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (bodyType != RigidbodyType2D::Dynamic) return;
    // A zero or negative mass counts as 1, which avoids dividing by zero or reversing the push.
    const float m = mass > 0 ? mass : 1;
    if (mode == ForceMode2D::Impulse)
        velocity += force / m;
    else
        force_ += force;
}

void Rigidbody2D::Step(Vec2 gravity, float dt) {
    if (!simulated || bodyType == RigidbodyType2D::Static) {
        // Dropped so that old forces do not act when the body is switched on again.
        force_ = {};
        return;
    }
    if (bodyType == RigidbodyType2D::Dynamic) {
        const float m = mass > 0 ? mass : 1;
        // Velocity changes before the move: from rest, gravity -9.81 over 0.02 s gives -0.1962 and
        // a move of -0.003924.
        velocity += (gravity * gravityScale + force_ / m) * dt;
    }
    force_ = {};
    if (velocity != Vec2{}) transform()->Translate(Vec3(velocity * dt));
}

}  // namespace engine
