/*
 * Gives the base collider a rectangle's outline as convex pieces, and has it rebuild when the size
 * is set.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/physics/ConvexDecomposition.h"
#include "platform/reflect/Registry.h"

namespace dino {

void BoxCollider2D::setSize(Vector2 size) {
    size_ = size;
    ShapeEdited();
}

void BoxCollider2D::AppendPieces(const ColliderPlacement& placement, std::vector<ShapePiece>& out) {
    const Vector2 h = size_ * 0.5f, o = offset();
    // For a positive size the corners run counter-clockwise before placement: size {2, 1} without
    // offset gives {-1, -0.5}, {1, -0.5}, {1, 0.5}, {-1, 0.5}.
    AppendConvexPieces({placement.Apply({o.x - h.x, o.y - h.y}), placement.Apply({o.x + h.x, o.y - h.y}),
                        placement.Apply({o.x + h.x, o.y + h.y}), placement.Apply({o.x - h.x, o.y + h.y})},
                       out);
}

DINO_REGISTER(BoxCollider2D, Collider2D) {
    t.Field("size", &BoxCollider2D::size_);
}

}  // namespace dino
