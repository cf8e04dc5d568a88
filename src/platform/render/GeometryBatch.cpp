/*
 * Collects textured triangles and hands them to SDL as indexed runs, one run for each stretch of
 * equal texture and blend mode. Begin supplies the renderer and empties the batch, Use picks the
 * state, the Add methods append to the shared vertex and index arrays, and Flush draws and empties
 * them. Use flushes by itself on a change of state, but the last run needs an explicit Flush.
 * Triangles whose texture coordinates leave [0, 1] detour through AddTiled, which clips them to
 * each texture repeat and appends the pieces through Fan.
 */
#include "platform/render/GeometryBatch.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/log/Log.h"
#include "platform/render/Texture.h"

namespace dino {

// Flush passes the vertex array to SDL through a reinterpret_cast, so a size or offset that
// differs must stop the build.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

uint8_t Byte(float v) {
    // The cast truncates, so adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// A vertex while a triangle is being cut: every attribute as a float, so cuts interpolate freely.
struct CutVertex {
    float a[8];  // x, y, r, g, b, alpha, u, v
};
// Slots of u and v in CutVertex::a. AddTiled reaches v as kU + 1, so the two must stay adjacent.
constexpr int kU = 6, kV = 7;

CutVertex ToCut(const DrawVertex& d) {
    return {{d.x, d.y, float(d.r), float(d.g), float(d.b), float(d.a), d.u, d.v}};
}

// Colours are already on the 0 to 255 scale here, unlike in Byte. Clamping u and v removes the
// small overshoot that float interpolation can leave outside [0, 1].
DrawVertex FromCut(const CutVertex& c) {
    auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f); };
    return {c.a[0],
            c.a[1],
            b(c.a[2]),
            b(c.a[3]),
            b(c.a[4]),
            b(c.a[5]),
            std::clamp(c.a[kU], 0.f, 1.f),
            std::clamp(c.a[kV], 0.f, 1.f)};
}

// Keeps the part of a convex polygon where sign * (attr - limit) >= 0 (one Sutherland-Hodgman pass).
int ClipAgainst(const CutVertex* in, int n, CutVertex* out, int attr, float limit, float sign) {
    // Walks the edges p to q, the last one wrapping to the first corner. A pass can add one corner
    // to a convex polygon, so `out` needs room for n + 1 and must not be `in`.
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const CutVertex& p = in[i];
        const CutVertex& q = in[(i + 1) % n];
        const float dp = sign * (p.a[attr] - limit), dq = sign * (q.a[attr] - limit);
        if (dp >= 0) out[m++] = p;
        if ((dp >= 0) != (dq >= 0)) {
            // The ends lie on different sides, so dp - dq is never zero. An edge from u = 0.5 to
            // 2.5 cut at 1 gives -0.5 / (-0.5 - 1.5) = 0.25 of the way.
            const float t = dp / (dp - dq);
            CutVertex c;
            for (int k = 0; k < 8; ++k) c.a[k] = p.a[k] + (q.a[k] - p.a[k]) * t;
            c.a[attr] = limit;  // exact, so neighbouring cells meet without cracks
            out[m++] = c;
        }
    }
    return m;
}

// Beyond this many repeats in one triangle the texture is clamped instead: a bad mesh must not
// cost a frame.
constexpr int kMaxCells = 1024;

SDL_BlendMode ToSdl(BlendMode b) {
    switch (b) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MOD;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

}  // namespace

DrawVertex MakeVertex(float x, float y, Color c, float u, float v) {
    return {x, y, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a), u, v};
}

BlendMode GeometryBatch::DrawnBlend(BlendMode asked, const Texture& texture,
                                    const std::vector<DrawVertex>& vertices) {
    // Additive and Multiply depend on what is behind even at full alpha, so only Alpha can be
    // replaced.
    if (asked != BlendMode::Alpha || !texture.opaque()) return asked;
    for (const DrawVertex& v : vertices)
        if (v.a != 255) return asked;
    return BlendMode::Opaque;
}

// Whatever was still waiting is dropped undrawn. The recorder and the reported-error flag carry
// over.
void GeometryBatch::Begin(SDL_Renderer* renderer, uint64_t device) {
    renderer_ = renderer;
    device_ = device;
    texture_ = nullptr;
    vertices_.clear();
    indices_.clear();
    drawCalls_ = 0;
}

void GeometryBatch::Use(const Texture& texture, BlendMode blend) {
    // Textures are compared by address and kept as a bare pointer, so one must outlive the Flush
    // that draws it.
    if (texture_ == &texture && blend_ == blend) return;
    // Must run before the members change, because Flush draws with texture_ and blend_.
    Flush();
    texture_ = &texture;
    blend_ = blend;
}

void GeometryBatch::AddQuad(const DrawVertex (&c)[4]) {
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), c, c + 4);
    // Two triangles sharing the diagonal from corner 0 to 2; with base 4 the indices are 4, 5, 6
    // and 4, 6, 7.
    const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices_.insert(indices_.end(), quad, quad + 6);
}

void GeometryBatch::AddTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    const DrawVertex tri[3] = {a, b, c};
    for (const DrawVertex& v : tri)
        if (v.u < 0 || v.u > 1 || v.v < 0 || v.v > 1) return AddTiled(tri);
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), tri, tri + 3);
    for (int i = 0; i < 3; ++i) indices_.push_back(base + i);
}

void GeometryBatch::AddTiled(const DrawVertex (&tri)[3]) {
    CutVertex t[3] = {ToCut(tri[0]), ToCut(tri[1]), ToCut(tri[2])};
    float lo[2], hi[2];
    for (int k = 0; k < 2; ++k) {
        lo[k] = std::min({t[0].a[kU + k], t[1].a[kU + k], t[2].a[kU + k]});
        hi[k] = std::max({t[0].a[kU + k], t[1].a[kU + k], t[2].a[kU + k]});
    }
    // An infinite extent has no whole-number cells to walk, so the triangle is dropped.
    if (!std::isfinite(lo[0] + lo[1] + hi[0] + hi[1])) return;
    const int i0 = static_cast<int>(std::floor(lo[0])), j0 = static_cast<int>(std::floor(lo[1]));
    // ceil - 1 keeps an edge on a whole number from opening an empty cell: u from 0.25 to 2 covers
    // cells 0 and 1. The max restores one cell when u is constant at a whole number.
    const int i1 = std::max(i0, static_cast<int>(std::ceil(hi[0])) - 1);
    const int j1 = std::max(j0, static_cast<int>(std::ceil(hi[1])) - 1);
    if (static_cast<long>(i1 - i0 + 1) * (j1 - j0 + 1) > kMaxCells) {
        Fan(tri, 3);  // drawn once with its coordinates clamped
        return;
    }
    // A triangle cut by four lines has at most seven corners.
    CutVertex a[8], b[8];
    for (int i = i0; i <= i1; ++i)
        for (int j = j0; j <= j1; ++j) {
            // The four passes alternate between the two buffers, so the result ends in b.
            int n = ClipAgainst(t, 3, a, kU, float(i), 1);
            n = ClipAgainst(a, n, b, kU, float(i + 1), -1);
            n = ClipAgainst(b, n, a, kV, float(j), 1);
            n = ClipAgainst(a, n, b, kV, float(j + 1), -1);
            // The loops cover the bounding box of the coordinates, so some cells miss the
            // triangle.
            if (n < 3) continue;
            DrawVertex poly[8];
            for (int k = 0; k < n; ++k) {
                // Moves the piece into the first repeat: u = 2.25 in cell 2 becomes 0.25.
                b[k].a[kU] -= float(i);
                b[k].a[kV] -= float(j);
                poly[k] = FromCut(b[k]);
            }
            Fan(poly, n);
        }
}

// Needs a convex polygon: every triangle starts at corner 0, so five corners give (0,1,2), (0,2,3)
// and (0,3,4). The clamp matters for triangles over the cell cap, which arrive with their original
// coordinates.
void GeometryBatch::Fan(const DrawVertex* poly, int count) {
    const int base = static_cast<int>(vertices_.size());
    for (int k = 0; k < count; ++k) {
        DrawVertex v = poly[k];
        v.u = std::clamp(v.u, 0.f, 1.f);
        v.v = std::clamp(v.v, 0.f, 1.f);
        vertices_.push_back(v);
    }
    for (int k = 1; k + 1 < count; ++k) {
        indices_.push_back(base);
        indices_.push_back(base + k);
        indices_.push_back(base + k + 1);
    }
}

void GeometryBatch::Flush() {
    // Without a renderer or texture the collected triangles are discarded, not kept for later.
    if (indices_.empty() || !renderer_ || !texture_) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    SDL_Texture* tex = texture_->Bind(renderer_, device_);
    if (tex) {
        // The mode lives on the shared GPU texture: set it for every run, not once per texture.
        const BlendMode drawn = DrawnBlend(blend_, *texture_, vertices_);
        SDL_SetTextureBlendMode(tex, ToSdl(drawn));
        // Copied before the arrays are cleared, and recorded even if the SDL call then fails.
        if (record_) record_->push_back({texture_, drawn, vertices_, indices_});
        const int rc = SDL_RenderGeometry(
            renderer_, tex, reinterpret_cast<const SDL_Vertex*>(vertices_.data()),
            static_cast<int>(vertices_.size()), indices_.data(), static_cast<int>(indices_.size()));
        ++drawCalls_;
        if (rc != 0 && !reportedError_) {
            reportedError_ = true;  // once: the same fault would repeat every frame
            Log::Error(std::string("drawing failed (SDL_RenderGeometry): ") + SDL_GetError());
        }
    }
    // Clearing keeps the vectors' capacity, so later runs reuse the storage.
    vertices_.clear();
    indices_.clear();
}

}  // namespace dino
