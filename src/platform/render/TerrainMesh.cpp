/*
 * Builds a strip mesh from a line of points and hands it, with a material for the texture, to the
 * MeshRenderer base. Build() is the one place where fields become geometry; Awake() calls it when
 * points are already there. The mesh and material are made once and refilled by later builds.
 */
#include "platform/render/TerrainMesh.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"

namespace dino {

void TerrainMesh::Awake() {
    MeshRenderer::Awake();
    // Made in code, the points come after the component: the first Build() is the caller's.
    if (!points.empty()) Build();
}

void TerrainMesh::Build() {
    if (!ownMesh_) ownMesh_ = std::make_shared<Mesh>();
    mesh = ownMesh_;
    if (texture) {
        if (!ownMaterial_) ownMaterial_ = std::make_shared<Material>();
        ownMaterial_->mainTexture = texture;
        material = ownMaterial_;
    }
    // Cleared before the count is checked, so dropping below two points also removes the strip
    // built earlier.
    ownMesh_->Clear();
    if (points.size() < 2) {
        Log::Warning("TerrainMesh on '" + gameObject().path() + "': " + std::to_string(points.size()) +
                     " points; a terrain needs at least 2, nothing is drawn");
        return;
    }
    // A zero tile size would make infinite texture coordinates.
    const float tu = std::max(std::abs(tileSize.x), 1e-4f), tv = std::max(std::abs(tileSize.y), 1e-4f);
    // v is 1 along the points and falls with depth: fillDepth 3 and tile height 2 give 1 - 1.5 =
    // -0.5, one and a half repeats.
    const float vBottom = 1 - fillDepth / tv;
    std::vector<Vector3> vs;
    std::vector<Vector2> uvs;
    std::vector<int> tris;
    vs.reserve(points.size() * 2);
    uvs.reserve(points.size() * 2);
    // Two vertices per point, surface then fill bottom; one quad between neighbouring points.
    for (const Vector2& p : points) {
        vs.push_back({p.x, p.y, 0});
        vs.push_back({p.x, p.y - fillDepth, 0});
        // u follows local x, not the segment, so the texture runs on unbroken across points.
        uvs.push_back({p.x / tu, 1});
        uvs.push_back({p.x / tu, vBottom});
    }
    for (int i = 0; i + 1 < static_cast<int>(points.size()); ++i) {
        // Point i owns vertices 2i and 2i + 1. For i = 1 the quad uses 2, 3, 4, 5, as triangles
        // 2-4-5 and 2-5-3.
        const int top = 2 * i, bottom = 2 * i + 1, nextTop = 2 * i + 2, nextBottom = 2 * i + 3;
        tris.insert(tris.end(), {top, nextTop, nextBottom, top, nextBottom, bottom});
    }
    ownMesh_->SetVertices(std::move(vs));
    ownMesh_->SetUVs(std::move(uvs));
    ownMesh_->SetColors(std::vector<Color>(points.size() * 2, vertexColor));
    ownMesh_->SetTriangles(std::move(tris));
}

DINO_REGISTER(TerrainMesh, MeshRenderer) {
    t.Field("points", &TerrainMesh::points);
    t.Field("fillDepth", &TerrainMesh::fillDepth);
    t.Field("texture", &TerrainMesh::texture);
    t.Field("tileSize", &TerrainMesh::tileSize);
    t.Field("vertexColor", &TerrainMesh::vertexColor);
    t.Method("Build", &TerrainMesh::Build);
}

}  // namespace dino
