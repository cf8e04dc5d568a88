// Reflection of the terrain mesh stand-in.
#include "platform/reflect/Registry.h"
#include "platform/render/TerrainMesh.h"

namespace dino {

// Only what Build() reads is listed as fields; ownMesh_ and ownMaterial_ are left out, since
// Build() makes them when they are null.
DINO_REGISTER(TerrainMesh, MeshRenderer) {
    t.Field("points", &TerrainMesh::points);
    t.Field("fillDepth", &TerrainMesh::fillDepth);
    t.Field("texture", &TerrainMesh::texture);
    t.Field("tileSize", &TerrainMesh::tileSize);
    t.Field("vertexColor", &TerrainMesh::vertexColor);
    t.Method("Build", &TerrainMesh::Build);
}

}  // namespace dino
