#pragma once
#include <algorithm>
#include <cmath>

#include "platform/math/Vector2.h"

namespace dino {

// Where a collider's own space sits in its body's frame. A collider-local point is scaled by the
// object's lossy scale (a negative factor mirrors), rotated by `angle` (radians) and moved by
// `position` (world units). Box2D bodies carry no scale, so the scale is baked into the shapes.
struct ColliderPlacement {
    Vector2 position;
    float angle = 0;
    Vector2 scale{1, 1};

    Vector2 Apply(Vector2 local) const {
        const float c = std::cos(angle), s = std::sin(angle);
        const float x = local.x * scale.x, y = local.y * scale.y;
        return {c * x - s * y + position.x, s * x + c * y + position.y};
    }
    // Circles stay round: they take the larger scale factor.
    float RadiusScale() const { return std::max(std::fabs(scale.x), std::fabs(scale.y)); }

    // Equal up to the wobble of a float round trip through the transforms. Rebuilding a fixture for
    // less would drop its contacts every step a parent moves.
    bool Near(const ColliderPlacement& o) const {
        constexpr float kPos = 1e-4f, kAngle = 1e-4f, kScale = 1e-5f;
        float da = std::remainder(angle - o.angle, 6.2831853f);
        return std::fabs(position.x - o.position.x) < kPos && std::fabs(position.y - o.position.y) < kPos &&
               std::fabs(da) < kAngle &&
               std::fabs(scale.x - o.scale.x) < kScale * std::max(1.f, std::fabs(scale.x)) &&
               std::fabs(scale.y - o.scale.y) < kScale * std::max(1.f, std::fabs(scale.y));
    }
};

}  // namespace dino
