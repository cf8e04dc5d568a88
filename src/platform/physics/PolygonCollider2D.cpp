/*
 * Turns an outline of points into the convex pieces its fixtures are made from. The points are
 * kept in local space; offset and placement are applied afresh each time pieces are requested.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/ConvexDecomposition.h"
#include "platform/reflect/Registry.h"

namespace dino {

PolygonCollider2D::PolygonCollider2D() {
    for (int i = 0; i < 5; ++i) {
        // Starts straight up and goes counter-clockwise in steps of 72 degrees: (0, 0.5), then
        // about (-0.476, 0.155).
        const float a = Mathf::PI / 2 + static_cast<float>(i) * 2 * Mathf::PI / 5;
        points_.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
    }
    builtPoints_ = points_;
}

void PolygonCollider2D::setPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    // A new outline may warn again; otherwise the warning appears once, not at each rebuild.
    warnedCrossing_ = false;
    ShapeEdited();
}

void PolygonCollider2D::AppendPieces(const ColliderPlacement& placement, std::vector<ShapePiece>& out) {
    std::vector<Vector2> outline;
    outline.reserve(points_.size());
    // The offset is added before the placement, so the placement transforms it along with the
    // point.
    for (Vector2 p : points_) outline.push_back(placement.Apply(p + offset()));
    if (!AppendConvexPieces(std::move(outline), out) && !warnedCrossing_) {
        warnedCrossing_ = true;
        Log::Warning("PolygonCollider2D on " + gameObject().path() +
                     ": the outline crosses itself; it collides as its convex hull");
    }
}

DINO_REGISTER(PolygonCollider2D, Collider2D) {
    t.Field("points", &PolygonCollider2D::points_);
}

}  // namespace dino
