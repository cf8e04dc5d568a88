/*
 * Describes a circle to the base collider as a single round piece, and has it rebuild when the
 * radius is set.
 */
#include "platform/physics/CircleCollider2D.h"

#include <cmath>

#include "platform/physics/ShapePiece.h"
#include "platform/reflect/Registry.h"

namespace dino {

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    ShapeEdited();
}

void CircleCollider2D::AppendPieces(const ColliderPlacement& placement, std::vector<ShapePiece>& out) {
    ShapePiece piece;
    piece.circle = true;
    piece.center = placement.Apply(offset());
    // The sign of the radius is dropped: -0.5 at a radius scale of 2 gives 1.
    piece.radius = std::fabs(radius_) * placement.RadiusScale();
    out.push_back(std::move(piece));
}

DINO_REGISTER(CircleCollider2D, Collider2D) {
    t.Field("radius", &CircleCollider2D::radius_);
}

}  // namespace dino
