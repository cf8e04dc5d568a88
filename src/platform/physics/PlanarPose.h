#pragma once
#include <cmath>

#include "platform/math/Vector2.h"
#include "platform/object/Transform.h"

namespace dino {

// A transform seen from the 2D world: its x, y and its turn about z in radians. The turn is read off
// the rotated x axis, which stays right whatever the x and y Euler angles are.
struct PlanarPose {
    Vector2 position;
    float angle = 0;

    static PlanarPose Of(const Transform& t) {
        const Vector3 p = t.position();
        const Vector3 r = t.right();
        return {{p.x, p.y}, std::atan2(r.y, r.x)};
    }
    // The same pose up to float noise: positions relative to their size, angles modulo a full turn.
    bool Near(const PlanarPose& o, float tolerance = 2e-6f) const {
        auto close = [tolerance](float a, float b) {
            return std::fabs(a - b) <= tolerance * (1 + std::fabs(a));
        };
        return close(position.x, o.position.x) && close(position.y, o.position.y) &&
               std::fabs(std::remainder(angle - o.angle, 6.2831853f)) <= tolerance * 4;
    }
};

}  // namespace dino
