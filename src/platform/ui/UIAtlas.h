#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/math/Rect.h"
#include "platform/render/Texture.h"

namespace dino {

// Many UI sprites packed into one texture, read from "<path>.atlas.json":
//     { "texture": "Textures/ui/home", "sprites": { "armed": [x, y, w, h], ... } }
// Rectangles are in texture pixels measured from the top-left corner, as image editors count.
class UIAtlas final : public Asset {
  public:
    static constexpr const char* kAssetType = "UIAtlas";

    UIAtlas(std::shared_ptr<Texture> texture, std::map<std::string, Rect, std::less<>> sprites);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // The sprite's rectangle (pixels, from the top-left); null when the atlas has no such sprite.
    const Rect* Find(std::string_view spriteName) const;
    // Texture coordinates of a sprite (u right, v down): left, top, right, bottom.
    void UVs(const Rect& pixels, float& u0, float& v0, float& u1, float& v1) const;
    // Every sprite name, in ascending order.
    std::vector<std::string> spriteNames() const;

    size_t memoryBytes() const override { return sizeof(UIAtlas) + sprites_.size() * 48; }

    // Reads the JSON text; the texture is found through the asset resolver (the bundle being read
    // first, else the resources). Null and `error` set when the file or its texture is unusable.
    static std::shared_ptr<UIAtlas> Decode(std::string_view path, const std::vector<uint8_t>& bytes,
                                           std::string& error);

  private:
    std::shared_ptr<Texture> texture_;
    std::map<std::string, Rect, std::less<>> sprites_;
};

}  // namespace dino
