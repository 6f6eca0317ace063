/*
 * Defines small structs that are copied by value, with short operations inline and longer ones in
 * math.cpp. Arithmetic returns new values; the compound assignments and the writable at() change
 * an object in place. Default values are neutral: zero vectors, an identity rotation and matrix,
 * opaque white. The fields are public and unchecked, so code that edits a quaternion directly has
 * to keep it at unit length before using it to rotate or to build a matrix.
 */
#pragma once
// Value types of the engine: vectors, quaternions, 4x4 matrices, colours and rectangles.
// Angles are degrees at the API; rotations use the Z, then X, then Y convention, so a
// rotation of (0, 180, 0) mirrors a sprite left to right.

#include <cmath>
#include <optional>
#include <string_view>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
// The standard trigonometric functions work in radians, so degrees are multiplied by this before
// sin or cos, and results by kRad2Deg after acos or atan2.
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor must not be zero; normalized() tests the length before it divides.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    Vec2& operator*=(float s) { return *this = *this * s; }
    // Compares the fields exactly, so two results that differ only by rounding are unequal. Use
    // math::Approximately on each field where a tolerance is wanted.
    constexpr bool operator==(const Vec2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing distances, provided the other side is squared too:
    // (3, 4) gives 25, to be tested against a radius of 5 as 5 * 5.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vec2 normalized() const;
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t);  // t clamped to [0, 1]
    static constexpr Vec2 zero() { return {0, 0}; }
    static constexpr Vec2 one() { return {1, 1}; }
};
constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // A Vec2 can be passed wherever a Vec3 is expected and lands on z = 0. The way back is
    // explicit because it drops z.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engines we know
    constexpr explicit operator Vec2() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vec3 normalized() const;
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the operands sets the sign: right() with up() gives forward(), and the reverse
    // gives its negative. Parallel vectors give zero.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Multiplies matching components and returns a vector, unlike Dot, which adds the products up.
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t);  // t clamped to [0, 1]
    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
};
constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

struct Quat {
    // The real part w comes last, which matters for brace initialization. It defaults to 1 because
    // an all-zero quaternion is not a rotation.
    float x = 0, y = 0, z = 0, w = 1;
    static constexpr Quat identity() { return {0, 0, 0, 1}; }
    // Z first, then X, then Y (degrees).
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
    static Quat AngleAxis(float degrees, Vec3 axis);
    static Quat Slerp(Quat a, Quat b, float t);  // t clamped to [0, 1]
    static float Angle(Quat a, Quat b);          // degrees between two rotations
    // Angles in [0, 360) that Euler() turns back into this rotation.
    Vec3 eulerAngles() const;
    // Negating the vector part reverses the turn. The full inverse would also divide by the
    // squared length, which is 1 for a unit quaternion.
    Quat inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only
    Quat normalized() const;
    Quat operator*(Quat o) const;
    Vec3 operator*(Vec3 v) const;  // rotates v
    constexpr bool operator==(const Quat&) const = default;
};

// Column-major 4x4 matrix: m[column * 4 + row].
struct Mat4 {
    // Each group of four numbers is a column, not a row, so the translation sits in elements 12 to
    // 14.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 identity() { return {}; }
    static Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);
    static Mat4 Translate(Vec3 t);
    static Mat4 Scale(Vec3 s);
    // Arguments are row first although storage is column first: at(0, 3) reads m[12], the x
    // translation. Neither index is checked, and both must be 0 to 3.
    float at(int row, int col) const { return m[col * 4 + row]; }
    float& at(int row, int col) { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;     // with projection divide
    Vec3 MultiplyPoint3x4(Vec3 p) const;  // affine, no divide
    Vec3 MultiplyVector(Vec3 v) const;    // ignores translation
    Mat4 inverse() const;                 // identity when singular
    Vec3 translation() const { return {m[12], m[13], m[14]}; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    // Channels are not clamped here or in the operators, so sums and products can leave the range
    // 0 to 1.
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // "#rrggbb" or "#rrggbbaa" (the '#' may be left out); none for anything else.
    static std::optional<Color> FromHex(std::string_view hex);
    // Like FromHex, white when the text is not a colour.
    static Color Hex(std::string_view hex) { return FromHex(hex).value_or(Color{}); }
    static Color Lerp(Color a, Color b, float t);  // t clamped to [0, 1]
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled along with the rest: white times 0.5 is half transparent as well as darker.
    // To darken only, multiply by a colour whose alpha is 1.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

// Axis-aligned rectangle: (x, y) is the minimum corner.
struct Rect {
    // Width and height are expected to be non-negative; with a negative width xMax() falls below x
    // and Contains is false for every point.
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr bool Contains(Vec2 p) const {
        // The minimum edges are inside and the maximum edges outside. A rectangle at (0, 0) of
        // size 10 by 10 holds (0, 0) but not (10, 5), so a point on an edge shared by two
        // neighbours belongs to one of them.
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool Overlaps(const Rect& o) const {
        // Strict comparisons mean that touching is not overlapping: spans 0 to 10 and 10 to 20 do
        // not meet.
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

namespace math {
inline float Clamp01(float v) {
    // NaN fails both comparisons and is returned unchanged.
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float Clamp(float v, float lo, float hi) {
    // lo must not be above hi.
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Lerp(float a, float b, float t) {
    // Lerp(10, 20, 1.5) stops at 20, while LerpUnclamped goes on to 25.
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Smallest signed difference b - a in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
bool Approximately(float a, float b);
}  // namespace math

}  // namespace engine
