#pragma once
#include "platform/math/Vector3.h"

namespace dino {

// Rotation. Euler angles are in degrees and applied z, then x, then y (the order 2D code never notices:
// it only reads and writes z).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static Quaternion Identity() { return {}; }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quaternion AngleZ(float zDeg) { return Euler(0, 0, zDeg); }

    // Angles in [0, 360), as the usual engines report them.
    Vector3 EulerAngles() const;
    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;  // rotates v
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;
    bool operator==(const Quaternion&) const = default;
};

}  // namespace dino
