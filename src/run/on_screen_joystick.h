#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace lumen {

// A virtual stick that appears under the finger (mouse button 0): the base lands where the
// press began, the knob follows the finger within MovementRange, and the base trails the
// finger once it strays further. After release the reading eases back to zero.
// The input service reads it when IsScreenJoystickActive is set.
class OnScreenJoystick : public engine::Script {
  public:
    engine::Ref<engine::Image> JoystickHead;  // the knob, a child of the base
    engine::Vec2 StartPosition;               // centre of the base, screen pixels
    bool IsJoystickEnabled = true;
    bool IsJoystickActive = false;
    bool IsSmoothing = false;
    float MovementRange = 50;  // pixels of full deflection
    float JoystickFollowRate = 1.5f;
    float HorizontalRaw = 0;
    float VerticalRaw = 0;
    float Horizontal = 0;
    float Vertical = 0;
    engine::Vec2 LastReading;
    float SmoothingSpeed = 1;

  protected:
    void Update() override;

  private:
    engine::RectTransform* rt();
    void Steer(engine::Vec2 pointer);
    void Ease();
    void ShowImages(bool shown);

    engine::Ref<engine::RectTransform> _rt;
};

}  // namespace lumen
