#pragma once
#include <memory>
#include <string>

#include "platform/assets/Asset.h"
#include "platform/math/Color.h"
#include "platform/render/Texture.h"

namespace dino {

struct Shader;

// What a mesh is drawn with: a texture tinted by a colour, alpha-blended, unlit. The only shading
// there is; `shader` keeps the name a scene asked for so that scripts re-binding shaders by name
// find it again.
class Material final : public Asset {
  public:
    static constexpr const char* kAssetType = "Material";
    static constexpr const char* kDefaultShader = "Unlit/Transparent";

    Material() = default;
    explicit Material(std::shared_ptr<Texture> texture, Color color = Color::White())
        : mainTexture(std::move(texture)), color(color) {}

    std::shared_ptr<Texture> mainTexture;  // null: the 1x1 white texture
    Color color = Color::White();
    std::string shader = kDefaultShader;
    // How it is drawn: the ShaderLibrary entry a script bound to it (ApplyCustomShader binds the one
    // named by `shader`). Null: the default, alpha-blended with a white tint.
    std::shared_ptr<const Shader> program;

    const Texture& texture() const { return mainTexture ? *mainTexture : *Texture::White(); }
};

}  // namespace dino
