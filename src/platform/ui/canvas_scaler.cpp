#include "platform/ui/canvas_scaler.h"

#include <cmath>

namespace engine {

// Blending the logarithms keeps the scale fair between the two ratios: a screen twice as
// wide and half as tall as the reference gets 1 at weight 0.5, not 1.25.
float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1;
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(math::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

}  // namespace engine
