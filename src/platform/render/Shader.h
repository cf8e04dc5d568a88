#pragma once
#include <string>

#include "platform/math/Color.h"
#include "platform/render/BlendMode.h"

namespace dino {

// What a shader name means to our renderer: there is no shading language, only a tint that
// multiplies the material's colour and a blend mode the batch draws with.
struct Shader {
    std::string name;
    Color tint = Color::White();
    BlendMode blend = BlendMode::Alpha;
};

}  // namespace dino
