#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Shader.h"

namespace dino {

// The engine's shaders by name, as scenes and scripts ask for them ("Unlit/Transparent"). Built in:
//   Unlit/Transparent, Sprites/Default, Particles/Alpha Blended, Spine/Skeleton   alpha-blended
//   Particles/Additive, Mobile/Particles/Additive                                  additive
//   Particles/Multiply                                                             multiply
//   Unlit/Texture                                                                  opaque
// all with a white tint. Main thread only.
class ShaderLibrary {
  public:
    // Null for a name nobody registered.
    static std::shared_ptr<const Shader> Find(std::string_view name);
    // Adds a shader, or replaces the one of that name (materials bound earlier keep the old one).
    static void Register(Shader shader);
    // Every registered name, sorted.
    static std::vector<std::string> Names();
};

}  // namespace dino
