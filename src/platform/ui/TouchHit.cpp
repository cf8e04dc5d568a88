#include "platform/ui/TouchHit.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace dino {

namespace {

// How high an object draws, as the hit test compares it; bigger wins field by field, except viewZ
// (distance along the view), where the nearer wins.
struct Rank {
    bool ui = false;     // under a widget or a panel: drawn over the world
    int panelDepth = 0;  // of the nearest panel
    int depth = 0;       // of the nearest widget below that panel
    int layer = INT_MIN;
    int order = INT_MIN;
    float viewZ = 0;
};

bool Above(const Rank& a, const Rank& b) {
    if (a.ui != b.ui) return a.ui;
    if (a.panelDepth != b.panelDepth) return a.panelDepth > b.panelDepth;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.layer != b.layer) return a.layer > b.layer;
    if (a.order != b.order) return a.order > b.order;
    return a.viewZ < b.viewZ;
}

// What the ranking needs to know of a component type, looked up once per type. The widget
// toolkit's widgets and panels carry their draw order as an int field "depth"; any registered type
// with such a field counts (a renderer as a widget, anything else as a panel), so this file needs
// none of them. Types are compared through the registry
// rather than dynamic_cast, which compares type names here and would dominate the hit test.
struct TypeFacts {
    const FieldInfo* depth = nullptr;
    bool renderer = false;
};

const TypeFacts& FactsOf(const TypeInfo& type) {
    static std::unordered_map<const TypeInfo*, TypeFacts> cache;
    auto [it, fresh] = cache.try_emplace(&type);
    if (fresh) {
        const FieldInfo* f = type.FindField("depth");
        if (f && f->codec && f->codec->kind() == FieldKind::Int) it->second.depth = f;
        it->second.renderer = type.IsA(Renderer::StaticType());
    }
    return it->second;
}

// The camera's position and viewing direction, taken once per query.
struct View {
    Vector3 position;
    Vector3 forward;
};

int DepthOf(const TypeFacts& facts, Component& c) {
    return *static_cast<const int*>(facts.depth->address(c));
}

Rank RankOf(const View& view, const SceneObject& obj) {
    Rank r;
    bool widget = false, rendered = false;
    const SceneObject* panel = nullptr;
    // Up from the object: the nearest widget (a renderer with a depth), the nearest panel (a
    // depth holder that draws nothing itself) and the nearest renderer. A widget on the panel's own
    // object still belongs to it; one above the panel does not.
    for (const SceneObject* o = &obj; o && !(panel && rendered); o = o->parent())
        for (const auto& c : o->components()) {
            const TypeInfo* t = c->type();
            if (!t) continue;
            const TypeFacts& facts = FactsOf(*t);
            if (facts.depth) {
                r.ui = true;
                if (!facts.renderer && !panel) {
                    panel = o;
                    r.panelDepth = DepthOf(facts, *c);
                } else if (facts.renderer && !widget && (!panel || panel == o)) {
                    widget = true;
                    r.depth = DepthOf(facts, *c);
                }
            }
            if (facts.renderer && !rendered) {
                rendered = true;
                const auto& ren = static_cast<const Renderer&>(*c);
                r.layer = ren.SortingRank();
                r.order = ren.sortingOrder;
            }
        }
    r.viewZ = Vector3::Dot(obj.transform().position() - view.position, view.forward);
    return r;
}

View ViewOf(const Camera& camera) {
    const Transform& t = camera.transform();
    return {t.position(), t.rotation() * Vector3{0, 0, 1}};
}

bool Touchable(const Collider2D& c) {
    return c.isActiveAndEnabled() && c.gameObject().activeInHierarchy();
}

TouchHit MakeHit(Collider2D& c, Vector2 world) {
    SceneObject& obj = c.gameObject();
    return {Ref<SceneObject>(obj), Ref<Collider2D>(c), {world.x, world.y, obj.transform().position().z}};
}

// The camera looks along +z, so the finger's world x-y is the same at every depth.
Vector2 WorldPoint(const Camera& camera, Vector2 screen) {
    return camera.ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
}

}  // namespace

TouchHit TouchHit::Topmost(const Camera& camera, int layerMask, Vector2 screen) {
    const Vector2 world = WorldPoint(camera, screen);
    const View view = ViewOf(camera);
    Collider2D* best = nullptr;
    Rank bestRank;
    for (Collider2D* c : Physics2D::OverlapPointAll(world, layerMask)) {
        if (!Touchable(*c)) continue;
        const Rank r = RankOf(view, c->gameObject());
        if (!best || Above(r, bestRank)) {
            best = c;
            bestRank = r;
        }
    }
    return best ? MakeHit(*best, world) : TouchHit{};
}

std::vector<TouchHit> TouchHit::All(const Camera& camera, int layerMask, Vector2 screen) {
    const Vector2 world = WorldPoint(camera, screen);
    const View view = ViewOf(camera);
    std::vector<std::pair<Rank, Collider2D*>> ranked;
    for (Collider2D* c : Physics2D::OverlapPointAll(world, layerMask))
        if (Touchable(*c)) ranked.emplace_back(RankOf(view, c->gameObject()), c);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return Above(a.first, b.first); });
    std::vector<TouchHit> out;
    out.reserve(ranked.size());
    for (auto& e : ranked) out.push_back(MakeHit(*e.second, world));
    return out;
}

}  // namespace dino
