#pragma once
// The shapes of filled images, in the unit square of the rectangle (0..1 on both axes,
// y up). Shared by Image and its tests.

#include <vector>

#include "platform/core/math.h"

namespace engine {

// The visible part of a bar fill: the sub-rectangle of the unit square.
Rect BarFill(bool horizontal, int origin, float amount);

// The visible part of a radial sweep as a fan: the centre first, then the outline points in
// sweep order. Empty for amount <= 0; the four corners for amount >= 1.
std::vector<Vec2> RadialFillFan(int origin, bool clockwise, float amount);

}  // namespace engine
