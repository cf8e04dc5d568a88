#pragma once
#include <memory>

#include "platform/assets/Asset.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture.h"

namespace dino {

// A region of a texture drawn as a quad. `rect` is in texture pixels measured from the texture's
// bottom-left corner (as the usual engines count; image files count rows from the top). `pivot` is
// the point of the region placed at the object's position: (0, 0) its bottom-left, (0.5, 0.5) its
// centre. World size = rect size / pixelsPerUnit.
class Sprite final : public Asset {
  public:
    static constexpr const char* kAssetType = "Sprite";
    static constexpr float kDefaultPixelsPerUnit = 100;

    // The whole texture, centred.
    explicit Sprite(std::shared_ptr<Texture> texture);
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = kDefaultPixelsPerUnit);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    // In world units, for an unscaled object.
    Vector2 size() const { return {localRect_.width, localRect_.height}; }
    // The quad around the pivot in local units: lower-left corner and size.
    const Rect& localRect() const { return localRect_; }
    // Texture coordinates of the region (u right, v down as SDL samples): left, top, right, bottom.
    void UVs(float& u0, float& v0, float& u1, float& v1) const;

    size_t memoryBytes() const override { return sizeof(Sprite); }

  private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    Rect localRect_;  // derived once: every renderer's bounds need it every frame
};

}  // namespace dino
