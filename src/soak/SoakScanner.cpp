/*
 * Lists the points on the screen that a finger could usefully touch: the dinosaur, the hints, then
 * other touchable colliders as buttons. Scan asks the probe for the first two and searches the
 * scene for the rest, leaving out what is already listed. Each world position goes through the
 * camera of its object's layer and is dropped when it falls outside the screen.
 */
#include "soak/SoakScanner.h"

#include <algorithm>
#include <optional>

#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/LayerCamera.h"
#include "platform/ui/UICamera.h"
#include "soak/SoakProbe.h"

namespace dino {

namespace {

// Gives nothing when no camera is found for the object; points exactly on the screen's edge still
// count.
std::optional<Vector2> OnScreen(const SceneObject& obj, Vector3 world, Vector2 size) {
    const Camera* cam = LayerCamera(obj);
    if (!cam) return std::nullopt;
    const Vector2 p = cam->WorldToScreenPoint(world).xy();
    if (p.x < 0 || p.y < 0 || p.x > size.x || p.y > size.y) return std::nullopt;
    return p;
}

// Prefers the collider, since that is what a touch has to hit; the renderer and then the bare
// position are fallbacks.
Vector3 Centre(SceneObject& obj) {
    if (auto* c = obj.GetComponentInChildren<Collider2D>()) return Vector3(c->bounds().center());
    if (auto* r = obj.GetComponentInChildren<Renderer>()) return Vector3(r->bounds().center());
    return obj.transform().position();
}

// Counts the root itself as within. A null root matches nothing, so without a dinosaur no collider
// is left out on its account.
bool Within(const SceneObject* obj, const SceneObject* root) {
    for (; obj; obj = obj->parent())
        if (obj == root) return true;
    return false;
}

// The layers some enabled touch camera takes touches on and its camera sees.
int TouchLayers() {
    int mask = 0;
    for (UICamera* ui : UICamera::activeCameras())
        if (const Camera* cam = ui->camera()) mask |= ui->eventReceiverMask & cam->cullingMask;
    return mask;
}

}  // namespace

void SoakScanner::Scan(Vector2 size, std::vector<SoakTarget>& out) {
    using Kind = SoakTarget::Kind;
    out.clear();
    SceneObject* dino = probe_.Dinosaur();
    if (dino)
        if (auto p = OnScreen(*dino, Centre(*dino), size)) out.push_back({Kind::Dinosaur, *p});
    std::vector<SceneObject*> hints;
    probe_.Hints(hints);
    for (SceneObject* h : hints)
        if (auto p = OnScreen(*h, Centre(*h), size)) out.push_back({Kind::Hint, *p});
    const int layers = TouchLayers();
    for (Collider2D* c : FindObjectsOfType<Collider2D>()) {
        SceneObject& obj = c->gameObject();
        // The mask has one bit per layer, so layer 5 tests bit 32. The renderer must be on the
        // collider's own object, which keeps out touch areas that draw nothing themselves.
        if (!c->enabled() || !(layers & (1 << obj.layer())) || !obj.GetComponent<Renderer>()) continue;
        // The dinosaur is left out with all its children, a hint only as the very object the probe
        // named.
        if (Within(&obj, dino) || std::find(hints.begin(), hints.end(), &obj) != hints.end()) continue;
        if (auto p = OnScreen(obj, Vector3(c->bounds().center()), size)) out.push_back({Kind::Button, *p});
    }
}

}  // namespace dino
