#pragma once
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/MeshRenderer.h"

namespace dino {

class Texture;

// A stand-in for a 2D terrain tool: a textured strip that follows `points` (local x-y, left to
// right as authored) and fills `fillDepth` world units below each point. Every vertex takes
// `vertexColor`; the texture repeats every `tileSize` units, its top row along the points.
//
// The mesh is made when the component wakes with points (as a data file makes it) and again on each Build():
// fields changed later (a script fading `vertexColor.a`) show only after Build(), as with the tool it stands
// in for.
class TerrainMesh final : public MeshRenderer {
    DINO_COMPONENT(TerrainMesh)
  public:
    std::vector<Vector2> points;
    float fillDepth = 1;
    std::shared_ptr<Texture> texture;  // null: keeps `material` (null material: white)
    Vector2 tileSize{1, 1};
    Color vertexColor = Color::White();

    // Remakes the mesh from the fields. Fewer than two points leave it empty (with a warning).
    void Build();

  protected:
    void Awake() override;

  private:
    std::shared_ptr<Mesh> ownMesh_;
    std::shared_ptr<Material> ownMaterial_;
};

}  // namespace dino
