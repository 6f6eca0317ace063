#pragma once
// Rigidbody2D: moves its object in the physics step. Dynamic bodies fall with gravity and
// take forces; kinematic ones move only by their velocity; static ones stay put. Bodies
// pass through each other: contacts are reported to triggers, never resolved.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
  public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    Vec2 velocity;
    float gravityScale = 1;
    float mass = 1;
    bool simulated = true;

    Rigidbody2D();  // joins the current engine's physics system

    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    void SetKinematic(bool kinematic) {
        bodyType = kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
    }
    // Force: applied over the next physics step (newtons); Impulse: changes velocity at once.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    // One physics step of `dt` seconds (called by the physics system).
    void Step(Vec2 gravity, float dt);

  private:
    Vec2 force_;
};

}  // namespace engine
