#pragma once

#include "platform/core/component.h"

namespace lumen {

// Sizes the run camera to the phone once, when the camera starts: a tall screen keeps the
// 7.2 world units of road width in view, anything squarer shows 12.8 units top to bottom.
class RescueCamera : public engine::Script {
  public:
    // Orthographic size (half the visible height, world units) for a screen in pixels.
    static float OrthographicSizeFor(int screenWidth, int screenHeight);

  protected:
    void Start() override;
};

}  // namespace lumen
