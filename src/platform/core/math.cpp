/*
 * Does the heavier arithmetic for the vector, quaternion, matrix and colour types. The functions
 * share no state: they take their operands unchanged and return new values. Degrees enter through
 * AngleAxis and Euler and become half angles in radians inside a quaternion; TRS spreads that
 * quaternion into a matrix, and eulerAngles turns it back into degrees. Vectors or quaternions too
 * short to normalize, and singular matrices, give a fixed fallback instead of a division by almost
 * zero.
 */
#include "platform/core/math.h"

#include <algorithm>

namespace engine {

Vec2 Vec2::normalized() const {
    float m = magnitude();
    // The cutoff is on length: (0.000001, 0) has no dependable direction and gives the zero
    // vector, so the result is not always of length 1.
    return m > 1e-5f ? *this / m : Vec2{};
}

Vec2 Vec2::Lerp(Vec2 a, Vec2 b, float t) {
    t = math::Clamp01(t);
    return a + (b - a) * t;
}

Vec3 Vec3::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : Vec3{};
}

Vec3 Vec3::Lerp(Vec3 a, Vec3 b, float t) {
    t = math::Clamp01(t);
    return a + (b - a) * t;
}

// The axis may have any length above the cutoff of normalized(). For 90 degrees about (0, 1, 0), h
// is 45 degrees and the result is (0, 0.707, 0, 0.707).
Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(Vec3 d) {
    // Z first, then X, then Y: q = qy * qx * qz.
    float hx = d.x * kDeg2Rad * 0.5f, hy = d.y * kDeg2Rad * 0.5f, hz = d.z * kDeg2Rad * 0.5f;
    Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quat qy{0, std::sin(hy), 0, std::cos(hy)};
    Quat qz{0, 0, std::sin(hz), std::cos(hz)};
    // The rightmost factor reaches a vector first, so swapping factors changes the rotation. For
    // (0, 180, 0) only qy turns anything: it is (0, 1, 0, 0) and takes (1, 0, 0) to (-1, 0, 0).
    return qy * qx * qz;
}

// Composes rotations: (a * b) * v equals a * (b * v) for unit quaternions. Nothing is renormalized
// here, so rounding can build up over a long chain of products.
Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
    // v + 2w(u x v) + 2u x (u x v), u the vector part.
    Vec3 u{x, y, z};
    // Both remaining terms use this doubled cross product. The shortcut is a pure rotation only
    // for a unit quaternion.
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-8f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = math::Clamp01(t);
    float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation. Negating b when the dot product is negative makes the blend
    // take the shorter arc.
    if (cosom < 0) {
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float k0, k1;
    // Nearly equal rotations make sin(omega) almost zero, so plain linear weights replace the
    // division; the final normalized() restores the length.
    if (cosom > 0.9995f) {
        k0 = 1 - t;
        k1 = t;
    } else {
        float omega = std::acos(cosom);
        float s = std::sin(omega);
        // Halfway from identity to 90 degrees about Y, omega is 45 degrees and both weights are
        // 0.541, giving y = 0.383 and w = 0.924: a turn of 45 degrees.
        k0 = std::sin((1 - t) * omega) / s;
        k1 = std::sin(t * omega) / s;
    }
    return Quat{a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1, a.w * k0 + b.w * k1}
        .normalized();
}

float Quat::Angle(Quat a, Quat b) {
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    // The absolute value above treats q and -q as equal, so the answer stays within 0 to 180.
    // Rounding can lift d just over 1, where acos would return NaN.
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

namespace {
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // fmod keeps the sign, so -90 becomes 270 above. A tiny negative such as -0.000001 rounds to
    // exactly 360 when 360 is added, and this step brings it to 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

// X comes from asin, so before wrapping it lies between -90 and 90. The angles may therefore
// differ from those given to Euler while naming the same rotation: (180, 0, 0) comes back as about
// (0, 180, 180).
Vec3 Quat::eulerAngles() const {
    // Rotation matrix of Ry * Rx * Rz; its entry (1,2) is -sin(x).
    Quat q = normalized();
    float r02 = 2 * (q.x * q.z + q.w * q.y);
    float r10 = 2 * (q.x * q.y + q.w * q.z);
    float r11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float r12 = 2 * (q.y * q.z - q.w * q.x);
    float r22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float sx = math::Clamp(-r12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    // Beyond about 89.2 degrees of X, the four entries used here shrink towards zero and atan2
    // would be reading mostly rounding noise.
    if (std::fabs(sx) < 0.9999f) {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // Gimbal lock: put the whole turn about the vertical axis.
        float r00 = 1 - 2 * (q.y * q.y + q.z * q.z);
        float r20 = 2 * (q.x * q.z - q.w * q.y);
        // With Z taken as 0, the first matrix column is (cos y, 0, -sin y), which still gives Y
        // reliably.
        ey = std::atan2(-r20, r00);
        ez = 0;
    }
    return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

// Scales first, then rotates, then moves: each of the first three columns is a rotated axis times
// its scale, and the fourth is the position. q must be of unit length, as it is not normalized
// here.
Mat4 Mat4::TRS(Vec3 p, Quat q, Vec3 s) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.m[0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[1] = 2 * (xy + wz) * s.x;
    r.m[2] = 2 * (xz - wy) * s.x;
    r.m[3] = 0;
    r.m[4] = 2 * (xy - wz) * s.y;
    r.m[5] = (1 - 2 * (xx + zz)) * s.y;
    r.m[6] = 2 * (yz + wx) * s.y;
    r.m[7] = 0;
    r.m[8] = 2 * (xz + wy) * s.z;
    r.m[9] = 2 * (yz - wx) * s.z;
    r.m[10] = (1 - 2 * (xx + yy)) * s.z;
    r.m[11] = 0;
    r.m[12] = p.x;
    r.m[13] = p.y;
    r.m[14] = p.z;
    r.m[15] = 1;
    return r;
}

Mat4 Mat4::Translate(Vec3 t) {
    return TRS(t, Quat::identity(), Vec3::one());
}
Mat4 Mat4::Scale(Vec3 s) {
    return TRS(Vec3::zero(), Quat::identity(), s);
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            // Row of the left matrix times column of the right one, so the right matrix acts on a
            // point first.
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = sum;
        }
    return r;
}

Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    Vec3 r = MultiplyPoint3x4(p);
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // Matrices from TRS give w = 1 and skip the divide. A point with w = 0 has no finite
    // projection and is returned undivided.
    if (w != 0 && w != 1) r = r / w;
    return r;
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::inverse() const {
    // Cofactor expansion (column-major).
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The cofactors of the first four entries are already in inv, so the determinant takes only
    // four more products.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The limit is absolute, not relative to the entries: a uniform scale of 0.00005 has a
    // determinant of about 1.25e-13 and counts as singular.
    if (std::fabs(det) < 1e-12f) return identity();
    Mat4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 1, so the six-digit form stays opaque.
    float channel[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Two digits make one byte: "80" is 8 * 16 + 0 = 128, or about 0.502. The accepted lengths
        // are even, so the second digit is always there.
        channel[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channel[0], channel[1], channel[2], channel[3]};
}

Color Color::Lerp(Color a, Color b, float t) {
    t = math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

namespace math {
float DeltaAngle(float a, float b) {
    // From 350 to 10 the remainder is -340, and adding 360 gives the short way, 20. A half turn
    // comes out as 180 in either direction.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude, but at least 1e-6 so that values near
    // zero can match. 1000 and 1000.0005 are equal here, as the allowance is 0.001.
    return std::fabs(a - b) <= std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
}  // namespace math

}  // namespace engine
