/*
 * Free helpers for transforms, plane and line geometry, integer lists, rectangle tests and 2D
 * pushes. They keep no state of their own: the setters and forces act on the object passed in, and
 * the rest return a new value. Overloads taking a pair, a Ray or an uplift forward to the plain
 * form, so a change there reaches them too. Only the visibility test and the forces accept null.
 */
#include "toolkit/extension_methods.h"

#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/camera.h"
#include "platform/world/rigidbody_2d.h"
#include "toolkit/math_utils.h"

namespace lumen {

namespace ExtensionMethods {

void SetX(engine::Transform* t, float x) {
    engine::Vec3 p = t->position();
    p.x = x;
    t->SetPosition(p);
}

void SetY(engine::Transform* t, float y) {
    engine::Vec3 p = t->position();
    p.y = y;
    t->SetPosition(p);
}

void SetZ(engine::Transform* t, float z) {
    engine::Vec3 p = t->position();
    p.z = z;
    t->SetPosition(p);
}

void SetXY(engine::Transform* t, engine::Vec2 xy) {
    SetXY(t, xy.x, xy.y);
}

void SetXY(engine::Transform* t, float x, float y) {
    t->SetPosition({x, y, t->position().z});
}

void SetXZ(engine::Transform* t, engine::Vec2 xz) {
    SetXZ(t, xz.x, xz.y);
}

void SetXZ(engine::Transform* t, float x, float z) {
    t->SetPosition({x, t->position().y, z});
}

lumen::Pose Pose(const engine::Transform* t) {
    return {t->position(), t->rotation()};
}

lumen::Pose LocalPose(const engine::Transform* t) {
    return {t->localPosition(), t->localRotation()};
}

// The difference is not wrapped to the short way round: angles of 10 and 350 give 340, not -20.
float AngleTo(engine::Vec2 p, engine::Vec2 q) {
    return Helper::DirectionToDegree(q) - Helper::DirectionToDegree(p);
}

float DistanceToLine(engine::Vec3 p, engine::Vec3 origin, engine::Vec3 direction) {
    // The cross product's length is the distance times the direction's length. For p = (5, 3, 0)
    // and an origin of zero, direction (1, 0, 0) gives 3 and (2, 0, 0) gives 6.
    return engine::Vec3::Cross(direction, p - origin).magnitude();
}

float DistanceToLine(engine::Vec3 p, const Ray& ray) {
    return DistanceToLine(p, ray.origin, ray.direction);
}

engine::Vec3 NearestPointOnLine(engine::Vec3 p, engine::Vec3 origin, engine::Vec3 direction) {
    const engine::Vec3 d = direction.normalized();
    // The dot product may be negative, so the point can lie behind the origin, for a Ray as well.
    // Normalizing first lets the direction have any length but zero.
    return origin + d * engine::Vec3::Dot(p - origin, d);
}

engine::Vec3 NearestPointOnLine(engine::Vec3 p, const Ray& ray) {
    return NearestPointOnLine(p, ray.origin, ray.direction);
}

engine::Vec2 Rotate(engine::Vec2 v, float degrees) {
    const float rad = degrees * engine::kDeg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

std::vector<int> Distribute(int val, int count) {
    if (count < 2) return {val};
    std::vector<int> parts;
    parts.reserve(static_cast<size_t>(count));
    // Each step splits off the first part and hands the rest on, as a recursion would.
    for (; count >= 2; --count) {
        // Takes effect on the first step only, since a part never eats so much that fewer units
        // than parts remain. It keeps every part at 1 or more: val 2 in 3 parts becomes 1, 1, 1.
        if (val < count) val = count;
        const int q = val / count;
        const int h = q / 2;
        // With val 10 and count 3 the share is 3 and h is 1, so the first part is 2 to 4. If it is
        // 3, the other two parts split 7. The + 1 is there because Range excludes its upper end.
        const int first = q + engine::Random::Range(-h, h + 1);
        parts.push_back(first);
        val -= first;
    }
    parts.push_back(val);
    return parts;
}

std::vector<int> AddRange(std::span<const int> a, std::span<const int> b) {
    std::vector<int> out(a.begin(), a.end());
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

bool CollidesWith(const engine::Rect& r1, const engine::Rect& r2) {
    // Each test looks for a gap on one side; the comparisons are strict, so shared edges count as
    // a hit.
    if (r1.y + r1.height / 2 < r2.y - r2.height / 2) return false;
    if (r2.y + r2.height / 2 < r1.y - r1.height / 2) return false;
    if (r2.x + r2.width / 2 < r1.x - r1.width / 2) return false;
    if (r1.x + r1.width / 2 < r2.x - r2.width / 2) return false;
    return true;
}

engine::Rect SimpleRect(const engine::RectTransform* rt) {
    const engine::Vec3 p = rt->position();
    const engine::Rect r = rt->rect();
    // The rectangle's own x and y are dropped for the world position, which CollidesWith then
    // takes as the centre.
    return {p.x, p.y, r.width, r.height};
}

bool IsVisibleToCamera(const engine::Transform* t, const engine::Camera* camera) {
    if (!t || !camera) return false;
    const engine::Vec3 v = camera->WorldToViewportPoint(t->position());
    // The view spans 0 to 1 on both axes with its border excluded. Only the position counts, so an
    // object whose edge still shows can be reported as not visible.
    return v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 && v.z > 0;
}

void AddExplosionForce(engine::Rigidbody2D* body, float force, engine::Vec3 position,
                       float radius) {
    // Written as a negation so that a NaN radius is refused too.
    if (!body || !(radius > 0)) return;
    const engine::Vec3 at = body->transform()->position();
    const engine::Vec2 d{at.x - position.x, at.y - position.y};
    // Falls off linearly in the XY plane, z ignored: force 50 at distance 4 of radius 10 pushes
    // with 30.
    const float k = 1 - d.magnitude() / radius;
    if (k > 0) body->AddForce(d.normalized() * (force * k));
}

void AddExplosionForce(engine::Rigidbody2D* body, float force, engine::Vec3 position, float radius,
                       float uplift) {
    if (!body || !(radius > 0)) return;
    AddExplosionForce(body, force, position, radius);
    // Added without a distance check: force 50, radius 10 and uplift 2 give 40 upwards even
    // outside the radius.
    body->AddForce(engine::Vec2{0, 1} * (force * (1 - uplift / radius)));
}

}  // namespace ExtensionMethods

}  // namespace lumen
