#pragma once
#include <memory>

#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace dino {

// Draws one sprite at the object's pose, tinted by `color` (alpha included). Flipping mirrors the
// quad around the pivot, as negative scale would, without touching the transform.
class SpriteRenderer : public Renderer {
    DINO_COMPONENT(SpriteRenderer)
  public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    Rect WorldBounds() const override;
    void Draw(DrawContext& ctx) const override;

  private:
    // The quad in local units after flipping.
    Rect FlippedLocalRect() const;
};

}  // namespace dino
