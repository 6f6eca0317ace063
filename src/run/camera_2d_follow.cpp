/*
 * Moves its own transform after a target in fixed steps. Each step compares the target's x with
 * that of the step before to choose a sideways look-ahead, adds it and the stored depth offset to
 * the target's position, and eases toward that goal with a spring. The last target position, the
 * look-ahead and the spring's velocity carry over from step to step.
 */
#include "run/camera_2d_follow.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace lumen {

namespace {

engine::Vec3 MoveTowards(engine::Vec3 current, engine::Vec3 target, float maxDelta) {
    engine::Vec3 d = target - current;
    float length = d.magnitude();
    // A remainder of one step or less lands exactly on the target, and the zero test keeps the
    // division below from a zero length.
    if (length <= maxDelta || length == 0) return target;
    return current + d / length * maxDelta;
}

}  // namespace

engine::Vec3 Camera2DFollow::SmoothDamp(engine::Vec3 current, engine::Vec3 target,
                                        engine::Vec3& velocity, float smoothTime, float deltaTime) {
    // The usual closed-form approximation of a critically damped spring; it never overshoots.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // For example, going from rest at 0 to 10 with smoothTime 1 and deltaTime 0.02, omega is 2, x
    // is 0.04 and decay about 0.961, so the first step moves only about 0.0075 and leaves a
    // velocity of about 0.77.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    engine::Vec3 change = current - target;
    engine::Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    engine::Vec3 result = target + (change + temp) * decay;
    // Arriving past the target would overshoot: stop on it.
    if (engine::Vec3::Dot(target - current, result - target) > 0) {
        result = target;
        velocity = (result - target) / deltaTime;
    }
    return result;
}

void Camera2DFollow::SetInitialPosition(engine::Vec3 position) {
    m_LastTargetPosition = position;
    // Target must be set before this call, or the old depth offset stays. A camera at z -10 with
    // its target at z 0 stores -10.
    if (Target) m_OffsetZ = (transform()->position() - Target->position()).z;
}

void Camera2DFollow::FixedUpdate() {
    if (!IsFollowing || !Target) return;
    const float step = engine::Time::deltaTime();
    const engine::Vec3 target = Target->position();

    const float dx = target.x - m_LastTargetPosition.x;
    if (std::abs(dx) > lookAheadMoveThreshold) {
        // The look-ahead jumps to its full 3 units at once, and SmoothDamp hides the jump. Below
        // the threshold it shrinks by 0.5 units per second, so it takes 6 s to return to zero.
        m_LookAheadPos = engine::Vec3::right() * lookAheadFactor * (dx > 0 ? 1.0f : -1.0f);
    } else {
        m_LookAheadPos = MoveTowards(m_LookAheadPos, {}, step * lookAheadReturnSpeed);
    }

    const engine::Vec3 goal = target + m_LookAheadPos + engine::Vec3{0, 0, 1} * m_OffsetZ;
    transform()->SetPosition(
        SmoothDamp(transform()->position(), goal, m_CurrentVelocity, damping, step));
    m_LastTargetPosition = target;
}

}  // namespace lumen
