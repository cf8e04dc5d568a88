#include "platform/physics/CircleCollider2D.h"

#include <cmath>

#include "platform/physics/ShapePiece.h"

namespace dino {

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    ShapeEdited();
}

void CircleCollider2D::AppendPieces(const ColliderPlacement& placement, std::vector<ShapePiece>& out) {
    ShapePiece piece;
    piece.circle = true;
    piece.center = placement.Apply(offset());
    piece.radius = std::fabs(radius_) * placement.RadiusScale();
    out.push_back(std::move(piece));
}

}  // namespace dino
