/*
 * Builds rotations from Euler angles in degrees, combines and applies them, and reads the angles
 * back. Euler and EulerAngles must agree on the order qy * qx * qz, so a change to one needs the
 * matching change in the other.
 */
#include "platform/math/Quaternion.h"

#include <cmath>
#include <numbers>

namespace dino {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;

float Wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    // fmod keeps the sign of its input, so -90 becomes 270 here.
    if (r < 0) r += 360.f;
    // Snap values that round to 360 back to 0 so that a rotation of -0.00001 reads as 0.
    if (r >= 359.9999f) r = 0;
    return r;
}

Quaternion AxisAngle(float ax, float ay, float az, float deg) {
    // A quaternion stores half the angle; the axis must have unit length.
    float h = deg * kDegToRad * 0.5f;
    float s = std::sin(h);
    return {ax * s, ay * s, az * s, std::cos(h)};
}
}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Applied z first, then x, then y: q = qy * qx * qz.
    return AxisAngle(0, 1, 0, yDeg) * AxisAngle(1, 0, 0, xDeg) * AxisAngle(0, 0, 1, zDeg);
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Gives q * v * inverse(q) with two cross products; holds only for a unit quaternion.
Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to divide by, so the identity is returned.
    if (m < 1e-9f) return {};
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of qy * qx * qz (YXZ intrinsic order).
    float sinX = 2.f * (w * x - y * z);
    float ex, ey, ez;
    // With x at 90 or -90 degrees, y and z turn about the same axis and only their combination
    // survives. It all goes to y: Euler(90, 30, 10) reads back as about (90, 20, 0). This also
    // keeps asin away from inputs rounded past 1.
    if (std::fabs(sinX) >= 0.99999f) {
        ex = std::copysign(90.f, sinX);
        ey = 2.f * std::atan2(y, w) * kRadToDeg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(2.f * (w * y + x * z), 1.f - 2.f * (x * x + y * y)) * kRadToDeg;
        ez = std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (x * x + z * z)) * kRadToDeg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

}  // namespace dino
