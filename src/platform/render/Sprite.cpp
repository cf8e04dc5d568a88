/*
 * Computes a sprite's local quad once at construction and its texture coordinates on request.
 */
#include "platform/render/Sprite.h"

namespace dino {

// The texture is passed by copy, not moved, because the rectangle beside it still reads its size.
Sprite::Sprite(std::shared_ptr<Texture> texture)
    : Sprite(texture, Rect{0, 0, texture ? static_cast<float>(texture->width()) : 0.f,
                           texture ? static_cast<float>(texture->height()) : 0.f}) {}

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit) {
    const float w = rect_.width / pixelsPerUnit_, h = rect_.height / pixelsPerUnit_;
    // 200 x 100 pixels at 100 per unit with a centred pivot give {-1, -0.5, 2, 1}.
    localRect_ = {-pivot_.x * w, -pivot_.y * h, w, h};
}

void Sprite::UVs(float& u0, float& v0, float& u1, float& v1) const {
    const float w = texture_ ? static_cast<float>(texture_->width()) : 1.f;
    const float h = texture_ ? static_cast<float>(texture_->height()) : 1.f;
    u0 = rect_.x / w;
    u1 = rect_.xMax() / w;
    // Flips y: the bottom 25 rows of a 100-pixel texture get v from 0.75 to 1.
    v0 = 1.f - rect_.yMax() / h;
    v1 = 1.f - rect_.y / h;
}

}  // namespace dino
