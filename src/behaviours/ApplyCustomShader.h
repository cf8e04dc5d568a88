#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/object/Script.h"

namespace dino {

class Material;

// Re-binds the materials of the mesh renderer on its object to the engine's shaders by the names
// the materials carry (materials that arrive in bundles or from code know a shader only by name).
// An unknown name is reported and leaves that material as it was.
class ApplyCustomShader : public Script {
    DINO_COMPONENT(ApplyCustomShader)
  public:
    std::vector<std::shared_ptr<Material>> m_Materials;
    std::vector<std::string> m_Shaders;

  protected:
    void Start() override;
};

}  // namespace dino
