#pragma once
#include <vector>

#include "platform/math/Vector2.h"

namespace dino {

// One convex part of a collider in its body's frame, already checked against Box2D's limits (at most
// eight vertices, counter-clockwise, no welded corners, some area), so building a fixture from it can
// never trip one of Box2D's assertions.
struct ShapePiece {
    bool circle = false;
    Vector2 center;  // circles
    float radius = 0;
    std::vector<Vector2> vertices;  // polygons
};

}  // namespace dino
