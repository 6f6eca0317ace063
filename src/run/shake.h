#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Transform;
}

namespace lumen {

// Camera shake for any scene. While it is not shaking it holds its target at the rest
// position every frame, so it must not sit on an object that other code moves.
class Shake : public engine::Script {
  public:
    // The key that starts a three-second shake (SDL keycode of U).
    static constexpr int kShakeKey = 'u';

    engine::Ref<engine::Transform> camTransform;  // none: this object's own transform
    bool IsUnscaled = true;                       // count down in real time
    float shakeDuration = 0;                      // seconds left
    float shakeTime = 0;                          // length of the current shake
    float shakeAmount = 0.7f;                     // radius, world units
    float decreaseFactor = 1;
    bool WillShakeDampen = false;  // fade the radius out toward the end
    engine::Vec3 originalPos;      // rest position (local)

    void StartShake(float duration);
    // Lengthens the current shake, never beyond its own length.
    void AddShake(float duration);

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace lumen
