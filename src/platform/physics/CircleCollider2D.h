#pragma once
#include "platform/physics/Collider2D.h"

namespace dino {

// A circle of `radius` around the offset. Under a non-uniform scale it stays round, sized by the
// larger factor.
class CircleCollider2D final : public Collider2D {
    DINO_COMPONENT(CircleCollider2D)
  public:
    float radius() const { return radius_; }
    void setRadius(float radius);

  protected:
    void AppendPieces(const ColliderPlacement& placement, std::vector<ShapePiece>& out) override;
    bool ShapeChanged() const override { return radius_ != builtRadius_; }
    void RecordShape() override { builtRadius_ = radius_; }

  private:
    float radius_ = 0.5f;
    float builtRadius_ = 0.5f;
};

}  // namespace dino
