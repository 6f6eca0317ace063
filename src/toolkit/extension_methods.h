#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/random.h"

namespace engine {
class Transform;
class RectTransform;
class Camera;
class Rigidbody2D;
}  // namespace engine

namespace lumen {

// A position with a rotation.
struct Pose {
    engine::Vec3 position;
    engine::Quat rotation;
};

// A half-line from origin; direction has unit length.
struct Ray {
    engine::Vec3 origin;
    engine::Vec3 direction{0, 0, 1};
    Ray() = default;
    Ray(engine::Vec3 origin_, engine::Vec3 direction_)
        : origin(origin_), direction(direction_.normalized()) {}
};

// Geometry, list and physics helpers of ExtensionMethods (the text forms are helper_format.h,
// the colour code and alpha helper_utils.h, the colour helpers color_utils.h).
namespace ExtensionMethods {

// Replace components of the world position.
void SetX(engine::Transform* t, float x);
void SetY(engine::Transform* t, float y);
void SetZ(engine::Transform* t, float z);
void SetXY(engine::Transform* t, engine::Vec2 xy);
void SetXY(engine::Transform* t, float x, float y);
void SetXZ(engine::Transform* t, engine::Vec2 xz);
void SetXZ(engine::Transform* t, float x, float z);

// (world position, world rotation) and (local position, local rotation).
lumen::Pose Pose(const engine::Transform* t);
lumen::Pose LocalPose(const engine::Transform* t);

constexpr engine::Vec2 xy(engine::Vec3 v) {
    return {v.x, v.y};
}
constexpr engine::Vec2 xz(engine::Vec3 v) {
    return {v.x, v.z};
}
constexpr engine::Vec3 xy0(engine::Vec2 v) {
    return {v.x, v.y, 0};
}

// The angle of direction q minus the angle of direction p (Helper::DirectionToDegree).
float AngleTo(engine::Vec2 p, engine::Vec2 q);

// |direction x (p - origin)|: the distance from p to the line when direction has unit
// length, that distance times its length otherwise.
float DistanceToLine(engine::Vec3 p, engine::Vec3 origin, engine::Vec3 direction);
float DistanceToLine(engine::Vec3 p, const Ray& ray);
// The point of the line closest to p.
engine::Vec3 NearestPointOnLine(engine::Vec3 p, engine::Vec3 origin, engine::Vec3 direction);
engine::Vec3 NearestPointOnLine(engine::Vec3 p, const Ray& ray);

// v turned counter-clockwise by `degrees`.
engine::Vec2 Rotate(engine::Vec2 v, float degrees);

// A uniform random element accepted by `accept` (any element without one), drawing up to
// `trials` times; none when every draw was refused, trials is 0 or the list is empty.
template <class T>
std::optional<T> GetRandom(std::span<const T> list, const std::function<bool(const T&)>& accept,
                           int trials) {
    for (; trials > 0 && !list.empty(); --trials) {
        const T& pick = list[engine::Random::Range(0, static_cast<int>(list.size()))];
        if (!accept || accept(pick)) return pick;
    }
    return std::nullopt;
}
template <class T>
std::optional<T> GetRandom(std::span<const T> list) {
    return GetRandom<T>(list, nullptr, 10);
}
template <class T>
std::optional<T> GetRandom(const std::vector<T>& list) {
    return GetRandom<T>(std::span<const T>(list));
}

// The same, giving the element's index; -1 when none.
template <class T>
int GetRandomIndex(std::span<const T> list, const std::function<bool(const T&)>& accept,
                   int trials) {
    for (; trials > 0 && !list.empty(); --trials) {
        const int index = engine::Random::Range(0, static_cast<int>(list.size()));
        if (!accept || accept(list[index])) return index;
    }
    return -1;
}

// Draws up to `trials` times, stopping at the first element not in `selected`; the last draw
// is returned even when it is. None for an empty list or trials <= 0.
template <class T>
std::optional<T> GetRandomDistinct(std::span<const T> list, std::span<const T> selected,
                                   int trials) {
    if (list.empty() || trials <= 0) return std::nullopt;
    std::optional<T> pick;
    for (int i = 0; i < trials; ++i) {
        pick = GetRandom<T>(list);
        if (std::find(selected.begin(), selected.end(), *pick) == selected.end()) break;
    }
    return pick;
}

// Fisher-Yates from the end.
template <class T>
void Shuffle(std::vector<T>& list) {
    for (int n = static_cast<int>(list.size()); n > 1; --n) {
        const int k = engine::Random::Range(0, n);
        std::swap(list[k], list[n - 1]);
    }
}

// `count` random parts adding up to val (raised to count first when smaller, so no part is
// below 1 on average); each part is within half the even share of it. [val] for count < 2.
std::vector<int> Distribute(int val, int count);

// a followed by b.
std::vector<int> AddRange(std::span<const int> a, std::span<const int> b);

// min <= x <= max when inclusive, else min < x < max.
constexpr bool Between(int x, int min, int max, bool inclusive) {
    return inclusive ? (min <= x && x <= max) : (min < x && x < max);
}
constexpr bool Between(float x, float min, float max, bool inclusive) {
    return inclusive ? (min <= x && x <= max) : (min < x && x < max);
}

// Rects whose x and y are their centres: true unless one lies wholly beside the other
// (touching edges collide).
bool CollidesWith(const engine::Rect& r1, const engine::Rect& r2);
// x, y = the world position, width and height = the rectangle's.
engine::Rect SimpleRect(const engine::RectTransform* rt);

// Whether the transform's position lies inside the camera's view and in front of it; false
// when either is none.
bool IsVisibleToCamera(const engine::Transform* t, const engine::Camera* camera);

// Pushes the body away from `position`: force times 1 - distance / radius, nothing beyond the
// radius (or for a radius of 0 or less).
void AddExplosionForce(engine::Rigidbody2D* body, float force, engine::Vec3 position, float radius);
// The same, plus an upward force * (1 - uplift / radius) wherever the body is.
void AddExplosionForce(engine::Rigidbody2D* body, float force, engine::Vec3 position, float radius,
                       float uplift);

}  // namespace ExtensionMethods

}  // namespace lumen
