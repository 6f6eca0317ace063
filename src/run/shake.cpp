/*
 * Adds a fresh random offset to the rest position each frame while time is left, then returns the
 * target to rest. The rest position is read whenever the component is enabled.
 */
#include "run/shake.h"

#include <algorithm>

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"

namespace lumen {

void Shake::Awake() {
    if (!camTransform) camTransform = transform();
}

void Shake::OnEnable() {
    if (camTransform) originalPos = camTransform->localPosition();
}

void Shake::StartShake(float duration) {
    shakeDuration = shakeTime = duration;
}

void Shake::AddShake(float duration) {
    // With 1.5 s left of a 2 s shake, adding 1 gives 2, not 2.5. Before any shake has started the
    // limit is 0, so nothing begins.
    shakeDuration = std::clamp(shakeDuration + duration, 0.0f, std::max(0.0f, shakeTime));
}

void Shake::Update() {
    if (!camTransform) return;
    if (engine::Input::GetKeyDown(kShakeKey)) {
        shakeDuration = shakeTime = 3;
    } else if (shakeDuration <= 0) {
        shakeDuration = 0;
        camTransform->SetLocalPosition(originalPos);
        return;
    }
    float radius = shakeAmount;
    if (WillShakeDampen && shakeTime > 0) {
        radius = engine::math::Lerp(0, shakeAmount, shakeDuration / shakeTime);
    }
    camTransform->SetLocalPosition(originalPos + engine::Random::insideUnitSphere() * radius);
    const float dt = IsUnscaled ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    // A decreaseFactor of 2 ends the shake in half its duration.
    shakeDuration -= dt * decreaseFactor;
}

}  // namespace lumen
