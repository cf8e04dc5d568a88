/*
 * Turns a renderer's pose and layer name into what the render module works with: a matrix, a world
 * box and a sorting rank. Enabling hands the renderer to the module, which then asks for these
 * values as it culls and sorts. The rank is cached, and is refreshed when the name or the layer
 * table changes.
 */
#include "platform/render/Renderer.h"

#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SortingLayers.h"

namespace dino {

int Renderer::sortingLayerID() const {
    int id = SortingLayers::NameToID(sortingLayerName);
    return id >= 0 ? id : SortingLayers::NameToID("Default");
}

void Renderer::setSortingLayerID(int id) {
    std::string name = SortingLayers::IDToName(id);
    sortingLayerName = name.empty() ? "Default" : name;
}

Matrix3x4 Renderer::LocalToWorld() const {
    const Transform& t = transform();
    return Matrix3x4::Pose(t.position(), t.rotation(), t.lossyScale());
}

// Turned 90 degrees about z (q.z = q.w = 0.7071), the diagonal becomes 0 and the other two terms
// -s.y and s.x, so width and height swap.
Rect Renderer::LocalRectToWorld(const Rect& local) const {
    const Transform& t = transform();
    const Quaternion q = t.rotation();
    const Vector3 s = t.lossyScale(), p = t.position();
    Matrix3x4 m;  // only the x-y block and translation are filled: MapRect reads nothing else
    m.m[0][0] = (1 - 2 * (q.y * q.y + q.z * q.z)) * s.x;
    m.m[0][1] = 2 * (q.x * q.y - q.w * q.z) * s.y;
    m.m[1][0] = 2 * (q.x * q.y + q.w * q.z) * s.x;
    m.m[1][1] = (1 - 2 * (q.x * q.x + q.z * q.z)) * s.y;
    m.m[0][3] = p.x;
    m.m[1][3] = p.y;
    return m.MapRect(local);
}

// The table's version starts at 1 and the cached one at 0, so the first call does the lookup.
int Renderer::SortingRank() const {
    if (rankVersion_ != SortingLayers::version() || rankName_ != sortingLayerName) {
        rankName_ = sortingLayerName;
        rankVersion_ = SortingLayers::version();
        rank_ = SortingLayers::Rank(sortingLayerName);
    }
    return rank_;
}

void Renderer::OnEnable() {
    // Without a module nothing is lost: it adopts renderers enabled earlier at its first rendering
    // step.
    if (RenderModule* m = RenderModule::Find()) m->Track(*this);
}

DINO_REGISTER(Renderer, Component) {
    t.Field("sortingLayerName", &Renderer::sortingLayerName);
    t.Field("sortingOrder", &Renderer::sortingOrder);
}

}  // namespace dino
