#include "platform/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace dino {

namespace {

// Box2D welds corners closer than half its linear slop (0.0025) and asserts when a polygon then has
// fewer than three corners or no area; these limits keep well clear of both.
constexpr float kWeld = 0.005f;
constexpr float kMinArea = 1e-5f;
constexpr size_t kMaxVertices = 8;  // b2_maxPolygonVertices

float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

// Drops corners that sit on top of their neighbour or on the line through both neighbours.
void Clean(std::vector<Vector2>& p) {
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            const size_t n = p.size();
            const Vector2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
            const float span = Vector2::Distance(prev, next);
            if (Vector2::Distance(prev, cur) < kWeld ||
                std::fabs(Cross(prev, cur, next)) <= 1e-6f * std::max(span, 1.f)) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            }
        }
    }
}

bool IsConvex(const std::vector<Vector2>& p) {
    for (size_t i = 0, n = p.size(); i < n; ++i)
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-7f) return false;
    return true;
}

// Andrew's monotone chain without collinear points: counter-clockwise.
std::vector<Vector2> Hull(std::vector<Vector2> pts) {
    std::sort(pts.begin(), pts.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (pts.size() < 3) return pts;
    std::vector<Vector2> h(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    h.resize(k - 1);
    return h;
}

void AddPiece(const std::vector<Vector2>& pts, std::vector<ShapePiece>& out) {
    std::vector<Vector2> h = Hull(pts);
    if (h.size() < 3 || h.size() > kMaxVertices || SignedArea(h) < kMinArea) return;
    for (size_t i = 0; i < h.size(); ++i)
        for (size_t j = i + 1; j < h.size(); ++j)
            if (Vector2::Distance(h[i], h[j]) < kWeld) return;
    ShapePiece piece;
    piece.vertices = std::move(h);
    out.push_back(std::move(piece));
}

// Whether two edges that share no corner cross each other.
bool SelfCrossing(const std::vector<Vector2>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % n];
        for (size_t j = i + 2; j < n; ++j) {
            if ((j + 1) % n == i) continue;
            const Vector2 c = p[j], d = p[(j + 1) % n];
            const float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
            if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
                return true;
        }
    }
    return false;
}

bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise outline; false when the outline crosses itself.
bool Triangulate(const std::vector<Vector2>& p, std::vector<std::vector<int>>& tris) {
    std::vector<int> idx(p.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
    while (idx.size() > 3) {
        bool clipped = false;
        for (size_t i = 0, m = idx.size(); i < m && !clipped; ++i) {
            int a = idx[(i + m - 1) % m], b = idx[i], c = idx[(i + 1) % m];
            if (Cross(p[a], p[b], p[c]) <= 1e-9f) continue;  // reflex corner
            bool empty = true;
            for (int v : idx)
                if (v != a && v != b && v != c && InsideTriangle(p[v], p[a], p[b], p[c])) empty = false;
            if (!empty) continue;
            tris.push_back({a, b, c});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) return false;
    }
    tris.push_back(idx);
    return true;
}

// Joins two counter-clockwise index loops along their shared edge; empty when they share none.
std::vector<int> Join(const std::vector<int>& a, const std::vector<int>& b) {
    for (size_t i = 0; i < a.size(); ++i) {
        int u = a[i], v = a[(i + 1) % a.size()];
        for (size_t j = 0; j < b.size(); ++j) {
            if (b[j] != v || b[(j + 1) % b.size()] != u) continue;
            std::vector<int> out;
            for (size_t k = 0; k < a.size(); ++k) out.push_back(a[(i + 1 + k) % a.size()]);  // v ... u
            for (size_t k = 2; k < b.size(); ++k) out.push_back(b[(j + k) % b.size()]);  // after u, before v
            return out;
        }
    }
    return {};
}

std::vector<Vector2> Points(const std::vector<Vector2>& p, const std::vector<int>& loop) {
    std::vector<Vector2> out;
    for (int i : loop) out.push_back(p[static_cast<size_t>(i)]);
    return out;
}

// Hertel-Mehlhorn style: greedily merge neighbouring triangles while the result stays convex and small.
void MergeTriangles(const std::vector<Vector2>& p, std::vector<std::vector<int>>& polys) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < polys.size() && !merged; ++i) {
            for (size_t j = i + 1; j < polys.size() && !merged; ++j) {
                if (polys[i].size() + polys[j].size() - 2 > kMaxVertices) continue;
                std::vector<int> joined = Join(polys[i], polys[j]);
                if (joined.empty() || !IsConvex(Points(p, joined))) continue;
                polys[i] = std::move(joined);
                polys.erase(polys.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
    }
}

// A fan from the first corner, six triangles' worth per piece.
void AddFan(const std::vector<Vector2>& p, std::vector<ShapePiece>& out) {
    for (size_t start = 1; start + 1 < p.size(); start += kMaxVertices - 2) {
        std::vector<Vector2> piece{p[0]};
        for (size_t k = start; k < p.size() && k < start + kMaxVertices - 1; ++k) piece.push_back(p[k]);
        AddPiece(piece, out);
    }
}

}  // namespace

bool AppendConvexPieces(std::vector<Vector2> p, std::vector<ShapePiece>& out) {
    Clean(p);
    if (p.size() < 3) return true;
    if (SelfCrossing(p)) {
        // A self-crossing outline has no proper inside; its hull is the nearest thing that collides.
        AddFan(Hull(p), out);
        return false;
    }
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    if (SignedArea(p) < kMinArea) return true;
    if (IsConvex(p)) {
        AddFan(p, out);
        return true;
    }
    std::vector<std::vector<int>> polys;
    if (!Triangulate(p, polys)) {
        AddFan(Hull(p), out);
        return false;
    }
    MergeTriangles(p, polys);
    for (auto& loop : polys) AddPiece(Points(p, loop), out);
    return true;
}

}  // namespace dino
