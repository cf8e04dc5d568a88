/*
 * Turns a mesh and its material into batched triangles and gives the world rectangle that culling
 * tests. WorldBounds decides whether a camera sees the renderer at all; Draw then maps each vertex
 * to pixels and appends it to the batch in the context. Both read the mesh afresh, so no state has
 * to be refreshed when it changes.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Shader.h"

namespace dino {

Rect MeshRenderer::WorldBounds() const {
    if (!mesh || mesh->vertices().empty()) {
        Vector3 p = transform().position();
        return {p.x, p.y, 0, 0};
    }
    return LocalRectToWorld(mesh->bounds());
}

void MeshRenderer::Draw(DrawContext& ctx) const {
    if (!mesh || mesh->triangles().empty()) return;
    // The vertex lambda below indexes without bounds checks, so a mesh failing IsValid must stop
    // here. Remembering the version makes it warn once, not every frame, until the version
    // changes.
    if (!mesh->IsValid()) {
        if (reportedVersion_ != mesh->version())
            Log::Warning("MeshRenderer on '" + gameObject().path() +
                         "': the mesh has triangle indices beyond its " +
                         std::to_string(mesh->vertices().size()) +
                         " vertices, or uv/colour arrays of another length; not drawn");
        reportedVersion_ = mesh->version();
        return;
    }
    const Material fallback;
    const Material& mat = material ? *material : fallback;
    const Color tint = mat.program ? mat.color * mat.program->tint : mat.color;
    const Matrix3x4 m = ctx.worldToPixel * LocalToWorld();
    const auto& vs = mesh->vertices();
    const auto& uvs = mesh->uvs();
    const auto& cs = mesh->colors();
    auto vertex = [&](int i) {
        const Vector3& p = vs[static_cast<size_t>(i)];
        const Vector2 uv = uvs.empty() ? Vector2{} : uvs[static_cast<size_t>(i)];
        const Color c = cs.empty() ? tint : cs[static_cast<size_t>(i)] * tint;
        // Mesh v runs up the texture (0 at its bottom); SDL samples v from the top.
        return MakeVertex(m.X(p.x, p.y, p.z), m.Y(p.x, p.y, p.z), c, uv.x, 1.f - uv.y);
    };
    ctx.batch.Use(mat.texture(), mat.program ? mat.program->blend : BlendMode::Alpha);
    const auto& tri = mesh->triangles();
    // Takes whole triples: 7 indices give two triangles and the seventh is ignored.
    for (size_t k = 0; k + 2 < tri.size(); k += 3)
        ctx.batch.AddTriangle(vertex(tri[k]), vertex(tri[k + 1]), vertex(tri[k + 2]));
}

DINO_REGISTER(MeshRenderer, Renderer) {
    t.Field("mesh", &MeshRenderer::mesh);
    t.Field("material", &MeshRenderer::material);
}

}  // namespace dino
