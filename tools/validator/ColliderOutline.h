#pragma once
#include <vector>

#include "platform/math/Vector2.h"

namespace dino {
class Collider2D;
}

namespace dino::validate {

// A 2D collider's outline in world units, as its object's transform places it in a loaded data
// file (no physics world needed): a box's four corners, a polygon's points, a circle as a 16-gon.
class ColliderOutline {
  public:
    static std::vector<Vector2> World(const Collider2D& c);
    // The lowest and highest corner of the outline's bounding box.
    static void Bounds(const std::vector<Vector2>& outline, Vector2& min, Vector2& max);
    // Heights at which the vertical line through `x` crosses the outline's edges.
    static std::vector<float> CrossingsAt(const std::vector<Vector2>& outline, float x);
};

}  // namespace dino::validate
