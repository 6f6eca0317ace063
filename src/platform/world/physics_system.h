#pragma once
// PhysicsSystem: after each FixedUpdate it moves the 2D bodies, then reports trigger
// contacts: every pair of enabled colliders with at least one trigger whose world boxes
// began to overlap in this step gets OnTriggerEnter2D on the scripts of both objects, once
// per beginning (a pair that stays overlapping is not reported again).

#include <cstdint>
#include <functional>
#include <unordered_set>

#include "platform/core/frame_system.h"
#include "platform/core/math.h"
#include "platform/core/tracked_list.h"

namespace engine {

class BoxCollider2D;
class Rigidbody2D;

class PhysicsSystem : public FrameSystem {
  public:
    Vec2 gravity{0, -9.81f};

    // Picks up the colliders and bodies that already exist in the current engine's scene.
    PhysicsSystem();
    void AfterFixedStep() override;

    void Track(BoxCollider2D* collider);
    void Track(Rigidbody2D* body);

    // The physics system of the current engine, or null.
    static PhysicsSystem* Current();

  private:
    void MoveBodies(float dt);
    void ReportContacts();

    struct Pair {
        uint64_t a, b;  // the two colliders' ids (index and generation), a < b
        bool operator==(const Pair&) const = default;
    };
    struct PairHash {
        size_t operator()(const Pair& p) const {
            return std::hash<uint64_t>{}(p.a * 0x9e3779b97f4a7c15ull ^ p.b);
        }
    };

    TrackedList<BoxCollider2D> colliders_;
    TrackedList<Rigidbody2D> bodies_;
    std::unordered_set<Pair, PairHash> touching_;  // pairs that overlapped after the last step
};

}  // namespace engine
