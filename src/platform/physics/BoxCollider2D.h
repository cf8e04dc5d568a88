#pragma once
#include "platform/physics/Collider2D.h"

namespace dino {

// A rectangle of `size` centred on the offset, in the object's own space.
class BoxCollider2D final : public Collider2D {
    DINO_COMPONENT(BoxCollider2D)
  public:
    Vector2 size() const { return size_; }
    void setSize(Vector2 size);

  protected:
    void AppendPieces(const ColliderPlacement& placement, std::vector<ShapePiece>& out) override;
    bool ShapeChanged() const override { return size_ != builtSize_; }
    void RecordShape() override { builtSize_ = size_; }

  private:
    Vector2 size_{1, 1};
    Vector2 builtSize_{1, 1};
};

}  // namespace dino
