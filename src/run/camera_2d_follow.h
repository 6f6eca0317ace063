#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Transform;
}

namespace lumen {

// A smooth follower with a sideways look-ahead, for any scene that wants its camera to trail
// a target. It moves only after StartFollowing; the run does not use it.
class Camera2DFollow : public engine::Script {
  public:
    bool IsFollowing = false;
    engine::Ref<engine::Transform> Target;
    float damping = 1;                    // smoothing time, seconds
    float lookAheadFactor = 3;            // world units ahead when the target moves sideways
    float lookAheadReturnSpeed = 0.5f;    // units per second back to no look-ahead
    float lookAheadMoveThreshold = 0.1f;  // sideways movement per step that counts as moving
    float m_OffsetZ = 0;
    engine::Vec3 m_LastTargetPosition;
    engine::Vec3 m_CurrentVelocity;
    engine::Vec3 m_LookAheadPos;

    // Takes `position` as the target's last position and keeps the current depth offset.
    void SetInitialPosition(engine::Vec3 position);
    void StartFollowing() { IsFollowing = true; }

    // A critically damped spring from `current` toward `target` over about `smoothTime`
    // seconds; `velocity` carries its state between calls.
    static engine::Vec3 SmoothDamp(engine::Vec3 current, engine::Vec3 target,
                                   engine::Vec3& velocity, float smoothTime, float deltaTime);

  protected:
    void FixedUpdate() override;
};

}  // namespace lumen
