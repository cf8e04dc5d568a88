#pragma once
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/physics/ShapePiece.h"

namespace dino {

// Splits a simple outline (either winding, convex or not, any number of points) into convex polygon
// pieces that Box2D accepts, appending them to `out`. Near-duplicate and collinear points are dropped;
// an outline that collapses to nothing (zero scale, fewer than three distinct corners) adds nothing.
// Returns false when the outline crosses itself; its convex hull is used instead.
bool AppendConvexPieces(std::vector<Vector2> outline, std::vector<ShapePiece>& out);

}  // namespace dino
