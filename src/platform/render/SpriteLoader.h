#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace dino {

// Reads ".sprite.json" files:
//     { "texture": "Textures/forest/apple_tree", "rect": [x, y, w, h], "pivot": [0.5, 0],
//       "pixelsPerUnit": 100 }
// "texture" is a resource path without extension; the others are optional (the whole texture,
// centred, 100 pixels per unit). Texture and Sprite decoders are registered with AssetLoaders at
// start-up; textures decode ".png" then ".jpg", on worker threads (Texture::DecodeInBackground).
class SpriteLoader {
  public:
    using TextureResolver =
        std::function<std::shared_ptr<Texture>(std::string_view path, std::string& error)>;

    // How a sprite file finds its texture; asset bundles point it at their own contents. Null
    // restores the default, the packaged resources (Resources::Load).
    static void SetTextureResolver(TextureResolver resolver);

    static std::shared_ptr<Sprite> Decode(std::string_view path, const std::vector<uint8_t>& bytes,
                                          std::string& error);
};

}  // namespace dino
