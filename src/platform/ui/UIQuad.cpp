#include "platform/ui/UIQuad.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/object/SceneObject.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"

namespace dino {

namespace {

struct ClipVertex {
    Vector3 p;  // world
    float u, v;
};

ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t) {
    return {a.p + (b.p - a.p) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
}

// Keeps the part of a convex polygon (given with its points in the panel's local frame) where
// sign * (coord - limit) >= 0.
void ClipHalf(std::vector<ClipVertex>& poly, std::vector<Vector3>& local, int axis, float limit, float sign) {
    std::vector<ClipVertex> out;
    std::vector<Vector3> outLocal;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const float di = sign * ((axis == 0 ? local[i].x : local[i].y) - limit);
        const float dj = sign * ((axis == 0 ? local[j].x : local[j].y) - limit);
        if (di >= 0) {
            out.push_back(poly[i]);
            outLocal.push_back(local[i]);
        }
        if ((di >= 0) != (dj >= 0)) {
            const float t = di / (di - dj);
            out.push_back(Lerp(poly[i], poly[j], t));
            outLocal.push_back(local[i] + (local[j] - local[i]) * t);
        }
    }
    poly.swap(out);
    local.swap(outLocal);
}

void ClipToPanel(std::vector<ClipVertex>& poly, const UIPanel& panel) {
    const Transform& t = panel.transform();
    std::vector<Vector3> local;
    local.reserve(poly.size());
    for (const ClipVertex& v : poly) local.push_back(t.InverseTransformPoint(v.p));
    const Rect r = panel.clipRect();
    ClipHalf(poly, local, 0, r.xMin(), 1);
    ClipHalf(poly, local, 0, r.xMax(), -1);
    ClipHalf(poly, local, 1, r.yMin(), 1);
    ClipHalf(poly, local, 1, r.yMax(), -1);
}

template <class Fn>
void ForEachClippingPanel(const UIWidget& w, Fn&& fn) {
    for (const SceneObject* o = &w.gameObject(); o; o = o->parent())
        if (const UIPanel* p = o->GetComponent<UIPanel>(); p && p->clips() && p->enabled()) fn(*p);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 < x0 || y1 < y0) {
        constexpr float inf = std::numeric_limits<float>::infinity();
        return {inf, inf, 0, 0};  // meets no view: Overlaps() is false for every finite box
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void DrawClipped(const UIWidget& w, DrawContext& ctx, const Texture& texture, const UIQuad& q, Color color) {
    const Rect& r = q.local;
    bool clipped = false;
    ForEachClippingPanel(w, [&](const UIPanel&) { clipped = true; });
    ctx.batch.Use(texture);
    if (!clipped) {
        const Matrix3x4 m = ctx.worldToPixel * w.LocalToWorld();
        const DrawVertex quad[4] = {
            MakeVertex(m.X(r.x, r.y), m.Y(r.x, r.y), color, q.u0, q.v1),
            MakeVertex(m.X(r.xMax(), r.y), m.Y(r.xMax(), r.y), color, q.u1, q.v1),
            MakeVertex(m.X(r.xMax(), r.yMax()), m.Y(r.xMax(), r.yMax()), color, q.u1, q.v0),
            MakeVertex(m.X(r.x, r.yMax()), m.Y(r.x, r.yMax()), color, q.u0, q.v0),
        };
        ctx.batch.AddQuad(quad);
        return;
    }
    const Matrix3x4 pose = w.LocalToWorld();
    std::vector<ClipVertex> poly{
        {pose * Vector3{r.x, r.y, 0}, q.u0, q.v1},
        {pose * Vector3{r.xMax(), r.y, 0}, q.u1, q.v1},
        {pose * Vector3{r.xMax(), r.yMax(), 0}, q.u1, q.v0},
        {pose * Vector3{r.x, r.yMax(), 0}, q.u0, q.v0},
    };
    ForEachClippingPanel(w, [&](const UIPanel& p) {
        if (poly.size() >= 3) ClipToPanel(poly, p);
    });
    if (poly.size() < 3) return;
    std::vector<DrawVertex> px;
    px.reserve(poly.size());
    for (const ClipVertex& v : poly)
        px.push_back(MakeVertex(ctx.worldToPixel.X(v.p.x, v.p.y, v.p.z), ctx.worldToPixel.Y(v.p.x, v.p.y, v.p.z),
                                color, std::clamp(v.u, 0.f, 1.f), std::clamp(v.v, 0.f, 1.f)));
    for (size_t k = 1; k + 1 < px.size(); ++k) ctx.batch.AddTriangle(px[0], px[k], px[k + 1]);
}

Rect ClippedWorldBounds(const UIWidget& w, const Rect& local) {
    Rect b = w.LocalRectToWorld(local);
    ForEachClippingPanel(w, [&](const UIPanel& p) { b = Intersect(b, p.worldClipRect()); });
    return b;
}

}  // namespace dino
