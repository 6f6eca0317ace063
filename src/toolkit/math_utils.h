#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace engine {
class Transform;
}

namespace lumen {

// Angle, interpolation and random helpers of Helper (the formatting half is helper_format.h,
// the game utilities helper_utils.h). Angles are degrees.
namespace Helper {

// The angle of a unit direction in 0..360: (1, 0) is 0, (0, 1) 90, (-1, 0) 180, (0, -1) 270.
float DirectionToDegree(engine::Vec2 dir);
// (cos deg, sin deg).
engine::Vec2 DegreeToDirection(float deg);

// The unsigned angle between (1, 0) and q - p, negated when q lies below p; 0 when the
// points coincide.
float AngleBetweenVector2(engine::Vec2 p, engine::Vec2 q);
// The same with (1, 0, 0) and the 3D difference.
float AngleBetweenVector3(engine::Vec3 p, engine::Vec3 q);

// start + truncate(t * (end - start)), t clamped to 0..1, the product in single precision.
// Either order of start and end works: the result always lies between them.
std::uint64_t Lerp(std::uint64_t start, std::uint64_t end, float t);
double Lerp(double start, double end, float t);
// Where val lies between start and end, 0..1 (val clamped between them); 1 when they are
// equal. Either order of start and end works.
float InverseLerp(std::uint64_t start, std::uint64_t end, std::uint64_t val);

// min when val < min, max when val > max, else val.
std::uint64_t Clamp(std::uint64_t min, std::uint64_t max, std::uint64_t val);
double Clamp(double min, double max, double val);

// A value between min and max (both included) from the shared generator.
std::uint64_t Random(std::uint64_t min, std::uint64_t max);

// A point on the ground plane (y = 0) within the unit circle; the radius is uniform, so points
// crowd towards the centre.
engine::Vec3 RandomInsideXZCircle();

// The angle wrapped into 0..359.
int StayInAngle(int angle);
// Angles above 360 come down by whole turns to (0, 360], angles below 0 come up to [0, 360);
// 0..360 stay as they are (so 720 gives 360). Infinite and NaN angles give 0.
float StayInAngle(float angle);

// Moves `parent` to the average world position of its children without moving them. Nothing
// happens without children.
void CenterOnChildren(engine::Transform* parent);

}  // namespace Helper

}  // namespace lumen
