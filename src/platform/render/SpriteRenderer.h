#pragma once
#include <memory>
#include <optional>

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
    // The colour it would paint every pixel of a `width` x `height` screen with, drawn through
    // `worldToPixel`: an untinted flat fill whose quad holds the whole screen. Empty otherwise.
    std::optional<Color> FlatColourOver(const Matrix3x4& worldToPixel, int width, int height) const;

  private:
    // The quad in local units after flipping.
    Rect FlippedLocalRect() const;
    // Its corners in pixels, in order around the quad.
    void PixelCorners(const Matrix3x4& worldToPixel, float (&x)[4], float (&y)[4]) const;
};

}  // namespace dino
