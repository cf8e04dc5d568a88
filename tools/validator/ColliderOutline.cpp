/*
 * Turns a collider into a closed polygon in world coordinates and measures such polygons. World
 * builds the corners in local space, offset included, and sends them through the object's
 * transform; Bounds and CrossingsAt work on the resulting list. The first corner is not repeated
 * at the end.
 */
#include "validator/ColliderOutline.h"

#include <algorithm>
#include <cmath>

#include "platform/object/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"

namespace dino::validate {

namespace {
constexpr int kCircleSides = 16;
}

std::vector<Vector2> ColliderOutline::World(const Collider2D& c) {
    std::vector<Vector2> local;
    const Vector2 o = c.offset();
    if (auto* box = dynamic_cast<const BoxCollider2D*>(&c)) {
        const Vector2 h = box->size() * 0.5f;
        local = {
            {o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
    } else if (auto* poly = dynamic_cast<const PolygonCollider2D*>(&c)) {
        for (Vector2 p : poly->points()) local.push_back(p + o);
    } else if (auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) {
        // The corners lie on the circle, so the edges between them run slightly inside it.
        for (int i = 0; i < kCircleSides; ++i) {
            const float a = 2 * 3.14159265f * static_cast<float>(i) / kCircleSides;
            local.push_back({o.x + circle->radius() * std::cos(a), o.y + circle->radius() * std::sin(a)});
        }
    }
    // A collider of another type has left `local` empty, and so gives an empty outline.
    std::vector<Vector2> world;
    const Transform& t = c.gameObject().transform();
    for (Vector2 p : local) {
        Vector3 w = t.TransformPoint({p.x, p.y, 0});
        world.push_back({w.x, w.y});
    }
    return world;
}

void ColliderOutline::Bounds(const std::vector<Vector2>& outline, Vector2& min, Vector2& max) {
    // An empty outline gives Vector2{} for both corners.
    min = max = outline.empty() ? Vector2{} : outline[0];
    for (Vector2 p : outline) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
}

std::vector<float> ColliderOutline::CrossingsAt(const std::vector<Vector2>& outline, float x) {
    std::vector<float> ys;
    for (size_t i = 0; i < outline.size(); ++i) {
        // The modulo joins the last corner to the first.
        const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
        // Skipping vertical edges avoids a division by zero. Both ends count, so a line through a
        // shared corner can yield its height twice.
        if (a.x == b.x || x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
        // For the edge (0,0) to (4,2), x = 1 gives 0.5. Heights come in edge order, not sorted.
        ys.push_back(a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
    }
    return ys;
}

}  // namespace dino::validate
