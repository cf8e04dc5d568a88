#pragma once
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace dino {

// Draws a mesh at the object's pose with a material (no material: white, untextured). The mesh is
// read every frame, so vertices rewritten by a script (the water surface) show at once.
class MeshRenderer : public Renderer {
    DINO_COMPONENT(MeshRenderer)
  public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;

    Rect WorldBounds() const override;
    void Draw(DrawContext& ctx) const override;

  private:
    mutable uint64_t reportedVersion_ = ~0ull;  // the mesh version last reported as broken
};

}  // namespace dino
