#pragma once
// CanvasScaler: scales its canvas with the screen. The scale factor blends the width ratio
// and the height ratio to the reference resolution geometrically: a weight of 0 keeps the
// reference width across the screen, 1 the reference height.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class CanvasScaler : public Behaviour {
  public:
    Vec2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0;  // 0 width .. 1 height

    // Screen pixels per canvas unit for a screen of `screen` pixels.
    float ScaleFactorFor(Vec2 screen) const;
};

}  // namespace engine
