#include "platform/ui/image_fill.h"

#include <algorithm>
#include <cmath>

namespace engine {

Rect BarFill(bool horizontal, int origin, float amount) {
    amount = math::Clamp01(amount);
    bool fromFar = origin == 1;  // Right for horizontal bars, Top for vertical ones
    if (horizontal) return {fromFar ? 1 - amount : 0, 0, amount, 1};
    return {0, fromFar ? 1 - amount : 0, 1, amount};
}

namespace {

// Where a ray from the centre at `degrees` leaves the unit square.
Vec2 Edge(float degrees) {
    float rad = degrees * kDeg2Rad;
    Vec2 d{std::cos(rad), std::sin(rad)};
    float reach = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return Vec2{0.5f, 0.5f} + d * reach;
}

// Angle from the centre, counter-clockwise from the right.
float StartAngle(int origin) {
    switch (origin) {
        case 1:
            return 0;  // right
        case 2:
            return 90;  // top
        case 3:
            return 180;  // left
        default:
            return 270;  // bottom
    }
}

}  // namespace

// Works in the unit square, so a quarter fill covers a quarter of any rectangle.
std::vector<Vec2> RadialFillFan(int origin, bool clockwise, float amount) {
    std::vector<Vec2> fan;
    if (!(amount > 0)) return fan;
    if (amount >= 1) return {{0.5f, 0.5f}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    float start = StartAngle(origin);
    float sweep = 360 * amount;
    float dir = clockwise ? -1.0f : 1.0f;
    fan.push_back({0.5f, 0.5f});
    fan.push_back(Edge(start));
    // Corners the sweep passes, in the order it passes them.
    std::vector<float> cornerOffsets;
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        float offset = std::fmod(dir * (corner - start) + 720.0f, 360.0f);
        if (offset > 0 && offset < sweep) cornerOffsets.push_back(offset);
    }
    std::sort(cornerOffsets.begin(), cornerOffsets.end());
    for (float offset : cornerOffsets) fan.push_back(Edge(start + dir * offset));
    fan.push_back(Edge(start + dir * sweep));
    return fan;
}

}  // namespace engine
