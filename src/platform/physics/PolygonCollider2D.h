#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace dino {

// An outline of points (either winding, convex or not) moved by the offset. Box2D takes convex
// pieces of at most eight corners, so the outline is split as needed; a mirrored object keeps a
// proper winding. A new collider is a pentagon of radius 0.5 until given its points.
class PolygonCollider2D final : public Collider2D {
    DINO_COMPONENT(PolygonCollider2D)
  public:
    PolygonCollider2D();

    const std::vector<Vector2>& points() const { return points_; }
    void setPoints(std::vector<Vector2> points);

  protected:
    void AppendPieces(const ColliderPlacement& placement, std::vector<ShapePiece>& out) override;
    bool ShapeChanged() const override { return points_ != builtPoints_; }
    void RecordShape() override { builtPoints_ = points_; }

  private:
    std::vector<Vector2> points_;
    std::vector<Vector2> builtPoints_;
    bool warnedCrossing_ = false;
};

}  // namespace dino
