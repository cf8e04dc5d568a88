/*
 * Draws a textured rectangle either whole or cut by the clipping panels above it. With no such
 * panel the four corners go straight to pixels. Otherwise they become world points, ClipToPanel
 * cuts them against one panel after another, and the convex polygon that is left is drawn as a fan
 * of triangles. World points are the common ground between panels, while x and y are worked out
 * afresh in each panel's own plane. ClippedWorldBounds covers the same area with axis-aligned
 * boxes.
 */
#include "platform/ui/UIQuad.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/object/SceneObject.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/UIHierarchy.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"

namespace dino {

namespace {

// A polygon corner while it is cut: panel-plane x, y (of the panel being applied), world point and
// texture coordinates.
struct Corner {
    float x, y;
    Vector3 p;
    float u, v;
};
// Four corners, each cut adding at most one: room for every clipping panel there can be.
constexpr int kMaxCorners = 4 + 4 * UIHierarchy::kMaxClips;

// Plane coordinates are blended along with the world point and texture coordinates, because the
// next edge of the same panel is tested against the x and y of corners made here.
Corner Lerp(const Corner& a, const Corner& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.p + (b.p - a.p) * t, a.u + (b.u - a.u) * t,
            a.v + (b.v - a.v) * t};
}

// Keeps the part of a convex polygon where sign * (coordinate - limit) >= 0.
int ClipHalf(const Corner* in, int n, Corner* out, bool alongX, float limit, float sign) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Corner& a = in[i];
        const Corner& b = in[(i + 1) % n];
        const float da = sign * ((alongX ? a.x : a.y) - limit), db = sign * ((alongX ? b.x : b.y) - limit);
        // A corner exactly on the limit counts as inside, so a polygon that just touches the edge
        // keeps that corner.
        if (da >= 0) out[m++] = a;
        // The edge crosses the limit. One distance is negative and the other is not, so da - db
        // cannot be 0. With da = 3 and db = -1 the cut lies at 3 / 4 of the way from a to b.
        if ((da >= 0) != (db >= 0)) out[m++] = Lerp(a, b, da / (da - db));
    }
    return m;
}

// World point -> the panel's local x-y: the inverse of its pose, built once per panel.
Matrix3x4 WorldToLocal(const Transform& t) {
    const Quaternion q = t.rotation().Inverse();
    const Vector3 s = t.lossyScale(), p = t.position();
    Matrix3x4 m = Matrix3x4::Pose({0, 0, 0}, q, {1, 1, 1});
    // An axis scaled to 0 has no inverse; using 0 puts each point at local 0 on that axis instead
    // of at infinity.
    const float inv[3] = {s.x != 0 ? 1 / s.x : 0, s.y != 0 ? 1 / s.y : 0, s.z != 0 ? 1 / s.z : 0};
    for (int r = 0; r < 3; ++r) {
        // Rows are scaled, not columns, because going back to local space undoes the rotation
        // first and the scale after it.
        for (int c = 0; c < 3; ++c) m.m[r][c] *= inv[r];
        // Uses the row after its scaling, so that the panel's own position maps to local 0.
        m.m[r][3] = -(m.m[r][0] * p.x + m.m[r][1] * p.y + m.m[r][2] * p.z);
    }
    return m;
}

int ClipToPanel(Corner* poly, int n, Corner* scratch, const UIPanel& panel) {
    const Matrix3x4 toLocal = WorldToLocal(panel.transform());
    for (int i = 0; i < n; ++i) {
        // The x and y left from the previous panel belong to another plane and must be replaced
        // before cutting.
        const Vector3& w = poly[i].p;
        poly[i].x = toLocal.X(w.x, w.y, w.z);
        poly[i].y = toLocal.Y(w.x, w.y, w.z);
    }
    const Rect r = panel.clipRect();
    // ClipHalf cannot work in place, so the two buffers take turns. Four passes, an even number,
    // leave the result in poly, where the caller looks for it.
    n = ClipHalf(poly, n, scratch, true, r.xMin(), 1);
    n = ClipHalf(scratch, n, poly, true, r.xMax(), -1);
    n = ClipHalf(poly, n, scratch, false, r.yMin(), 1);
    return ClipHalf(scratch, n, poly, false, r.yMax(), -1);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Boxes that merely touch give a box of zero width or height, not the far-away one. Once a box
    // is at infinity, a further Intersect with a finite box keeps it there, since x0 stays
    // infinite and x1 is finite.
    if (x1 < x0 || y1 < y0) {
        constexpr float inf = std::numeric_limits<float>::infinity();
        return {inf, inf, 0, 0};  // meets no view: Overlaps() is false for every finite box
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void AddQuad(DrawContext& ctx, const Matrix3x4& m, const UIQuad& q, Color c) {
    const Rect& r = q.local;
    const DrawVertex quad[4] = {
        MakeVertex(m.X(r.x, r.y), m.Y(r.x, r.y), c, q.u0, q.v1),
        MakeVertex(m.X(r.xMax(), r.y), m.Y(r.xMax(), r.y), c, q.u1, q.v1),
        MakeVertex(m.X(r.xMax(), r.yMax()), m.Y(r.xMax(), r.yMax()), c, q.u1, q.v0),
        MakeVertex(m.X(r.x, r.yMax()), m.Y(r.x, r.yMax()), c, q.u0, q.v0),
    };
    ctx.batch.AddQuad(quad);
}

}  // namespace

void DrawClipped(const UIWidget& w, DrawContext& ctx, const Texture& texture, const UIQuad& q, Color color,
                 const UIHierarchy& above) {
    ctx.batch.Use(texture);
    const Matrix3x4 pose = w.LocalToWorld();
    // Without clipping, one combined matrix takes the corners from widget units to pixels and no
    // polygon is built.
    if (above.clipCount == 0) return AddQuad(ctx, ctx.worldToPixel * pose, q, color);

    const Rect& r = q.local;
    Corner poly[kMaxCorners], scratch[kMaxCorners];
    const float xs[4] = {r.x, r.xMax(), r.xMax(), r.x}, ys[4] = {r.y, r.y, r.yMax(), r.yMax()};
    const float us[4] = {q.u0, q.u1, q.u1, q.u0}, vs[4] = {q.v1, q.v1, q.v0, q.v0};
    // Corners run around the rectangle from the lower left, as ClipHalf needs neighbours in order.
    // The zeros are placeholders that ClipToPanel overwrites.
    for (int i = 0; i < 4; ++i) poly[i] = {0, 0, pose * Vector3{xs[i], ys[i], 0}, us[i], vs[i]};
    int n = 4;
    // Stops early once fewer than three corners remain, as nothing with an area is left to cut.
    for (int k = 0; k < above.clipCount && n >= 3; ++k) n = ClipToPanel(poly, n, scratch, *above.clips[k]);
    if (n < 3) return;
    DrawVertex px[kMaxCorners];
    const Matrix3x4& m = ctx.worldToPixel;
    for (int i = 0; i < n; ++i) {
        const Vector3& p = poly[i].p;
        // Interpolated texture coordinates are held within 0 to 1, even where rounding in Lerp
        // lands just past an end.
        px[i] = MakeVertex(m.X(p.x, p.y, p.z), m.Y(p.x, p.y, p.z), color, std::clamp(poly[i].u, 0.f, 1.f),
                           std::clamp(poly[i].v, 0.f, 1.f));
    }
    // A fan from corner 0 fills a convex polygon with n - 2 triangles, so five corners give three.
    for (int i = 1; i + 1 < n; ++i) ctx.batch.AddTriangle(px[0], px[i], px[i + 1]);
}

Rect ClippedWorldBounds(const UIWidget& w, const Rect& local, const UIHierarchy& above) {
    Rect b = w.LocalRectToWorld(local);
    // A rotated panel contributes the box around it, so the result can be larger than what is
    // drawn.
    for (int k = 0; k < above.clipCount; ++k) b = Intersect(b, above.clips[k]->worldClipRect());
    return b;
}

}  // namespace dino
