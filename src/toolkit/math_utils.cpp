#include "toolkit/math_utils.h"

#include <cmath>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/transform.h"

namespace lumen {

namespace Helper {

namespace {

// truncate(t * span) in single precision, never beyond span. 2^64 itself does not fit a
// 64-bit integer, and a span near it rounds up to it as a float.
std::uint64_t Step(std::uint64_t span, float t) {
    const float product = t * static_cast<float>(span);
    if (!(product > 0)) return 0;
    if (product >= 18446744073709551616.0f) return span;
    const auto step = static_cast<std::uint64_t>(product);
    return step > span ? span : step;
}

float UnsignedAngle(engine::Vec3 from, engine::Vec3 to) {
    const float lengths = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (lengths < 1e-15f) return 0;
    const float cosine = engine::math::Clamp(engine::Vec3::Dot(from, to) / lengths, -1, 1);
    return std::acos(cosine) * engine::kRad2Deg;
}

}  // namespace

float DirectionToDegree(engine::Vec2 dir) {
    // Clamped so a direction a rounding error longer than 1 does not give NaN.
    if (dir.x > 0) return std::asin(engine::math::Clamp(dir.y, -1, 1)) * engine::kRad2Deg;
    if (dir.y > 0) return std::acos(engine::math::Clamp(dir.x, -1, 1)) * engine::kRad2Deg;
    return std::asin(engine::math::Clamp(-dir.y, -1, 1)) * engine::kRad2Deg + 180;
}

engine::Vec2 DegreeToDirection(float deg) {
    const float rad = deg * engine::kDeg2Rad;
    return {std::cos(rad), std::sin(rad)};
}

float AngleBetweenVector2(engine::Vec2 p, engine::Vec2 q) {
    const engine::Vec2 d = q - p;
    const float angle = UnsignedAngle({1, 0, 0}, {d.x, d.y, 0});
    return q.y < p.y ? -angle : angle;
}

float AngleBetweenVector3(engine::Vec3 p, engine::Vec3 q) {
    const float angle = UnsignedAngle({1, 0, 0}, q - p);
    return q.y < p.y ? -angle : angle;
}

std::uint64_t Lerp(std::uint64_t start, std::uint64_t end, float t) {
    t = engine::math::Clamp01(t);
    // Unsigned end - start wraps around when end is below start; walk downwards instead.
    if (end >= start) return start + Step(end - start, t);
    return start - Step(start - end, t);
}

double Lerp(double start, double end, float t) {
    return start + (end - start) * static_cast<double>(engine::math::Clamp01(t));
}

float InverseLerp(std::uint64_t start, std::uint64_t end, std::uint64_t val) {
    if (start == end) return 1;
    if (start < end)
        return static_cast<float>(Clamp(start, end, val) - start) / static_cast<float>(end - start);
    return static_cast<float>(start - Clamp(end, start, val)) / static_cast<float>(start - end);
}

std::uint64_t Clamp(std::uint64_t min, std::uint64_t max, std::uint64_t val) {
    if (val < min) return min;
    if (val > max) return max;
    return val;
}

double Clamp(double min, double max, double val) {
    if (val < min) return min;
    if (val > max) return max;
    return val;
}

std::uint64_t Random(std::uint64_t min, std::uint64_t max) {
    return Lerp(min, max, engine::Random::value());
}

engine::Vec3 RandomInsideXZCircle() {
    const float r = engine::Random::value();
    const float theta = engine::Random::value() * 360;
    return engine::Quat::Euler(0, theta, 0) * engine::Vec3{r, 0, 0};
}

int StayInAngle(int angle) {
    const int wrapped = angle % 360;
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

float StayInAngle(float angle) {
    // Whole turns come off with fmod: subtracting 360 one turn at a time never ends for an
    // infinite angle, nor for one so large that 360 is below its precision.
    if (!std::isfinite(angle)) return 0;
    if (angle > 360) {
        const float rest = std::fmod(angle, 360.0f);
        return rest == 0 ? 360.0f : rest;
    }
    if (angle < 0) {
        const float rest = std::fmod(angle, 360.0f);
        return rest < 0 ? rest + 360.0f : 0.0f;
    }
    return angle;
}

void CenterOnChildren(engine::Transform* parent) {
    if (!parent || parent->childCount() == 0) return;
    std::vector<engine::Vec3> positions;
    engine::Vec3 sum;
    for (engine::Transform* child : parent->children()) {
        positions.push_back(child->position());
        sum += child->position();
    }
    parent->SetPosition(sum / static_cast<float>(positions.size()));
    // The children follow their parent; put them back where they were.
    const std::vector<engine::Transform*> children = parent->children();
    for (size_t i = 0; i < children.size(); ++i) children[i]->SetPosition(positions[i]);
}

}  // namespace Helper

}  // namespace lumen
