#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"

namespace dino {

// An affine map of 3D points: rotation and scale in the left 3x3, translation in the last column.
// Drawing composes an object's pose with a camera's world-to-pixel map into one of these, so each
// vertex costs one multiply.
struct Matrix3x4 {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    // p -> position + rotation * (scale * p), the pose of a transform. The rotation matrix comes
    // straight from the (unit) quaternion: this runs for every renderer every frame.
    static Matrix3x4 Pose(Vector3 position, Quaternion q, Vector3 scale) {
        const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        Matrix3x4 r;
        r.m[0][0] = (1 - 2 * (yy + zz)) * scale.x;
        r.m[0][1] = 2 * (xy - wz) * scale.y;
        r.m[0][2] = 2 * (xz + wy) * scale.z;
        r.m[1][0] = 2 * (xy + wz) * scale.x;
        r.m[1][1] = (1 - 2 * (xx + zz)) * scale.y;
        r.m[1][2] = 2 * (yz - wx) * scale.z;
        r.m[2][0] = 2 * (xz - wy) * scale.x;
        r.m[2][1] = 2 * (yz + wx) * scale.y;
        r.m[2][2] = (1 - 2 * (xx + yy)) * scale.z;
        r.m[0][3] = position.x;
        r.m[1][3] = position.y;
        r.m[2][3] = position.z;
        return r;
    }

    float X(float x, float y, float z = 0) const { return m[0][0] * x + m[0][1] * y + m[0][2] * z + m[0][3]; }
    float Y(float x, float y, float z = 0) const { return m[1][0] * x + m[1][1] * y + m[1][2] * z + m[1][3]; }
    Vector3 operator*(Vector3 p) const {
        return {X(p.x, p.y, p.z), Y(p.x, p.y, p.z), m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    // this after o.
    Matrix3x4 operator*(const Matrix3x4& o) const {
        Matrix3x4 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j)
                r.m[i][j] =
                    m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] + (j == 3 ? m[i][3] : 0);
        return r;
    }

    // The x-y box around a local x-y rectangle after this map (the absolute-matrix trick: no corners).
    Rect MapRect(const Rect& local) const {
        const float cx = local.x + local.width * 0.5f, cy = local.y + local.height * 0.5f;
        const float hx = local.width * 0.5f, hy = local.height * 0.5f;
        const float ex = Abs(m[0][0]) * hx + Abs(m[0][1]) * hy, ey = Abs(m[1][0]) * hx + Abs(m[1][1]) * hy;
        const float x = X(cx, cy), y = Y(cx, cy);
        return {x - ex, y - ey, 2 * ex, 2 * ey};
    }

  private:
    static float Abs(float v) { return v < 0 ? -v : v; }
};

}  // namespace dino
