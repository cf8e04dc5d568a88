#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/GeometryBatch.h"
#include "platform/render/Texture.h"

using namespace dino;

namespace {

float Area(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

}  // namespace

// SDL refuses texture coordinates outside [0, 1]; a tiled triangle is cut into pieces that each
// stay inside, cover the same area, and keep the texture where it was modulo whole repeats.
TEST(GeometryBatch, TiledTrianglesAreCutAtWholeRepeats) {
    struct Case {
        DrawVertex tri[3];
        int minPieces;
    } cases[] = {
        {{MakeVertex(0, 0, Color::White(), 0, 0), MakeVertex(100, 0, Color::White(), 3, 0),
          MakeVertex(0, 100, Color::White(), 0, 2)},
         6},
        {{MakeVertex(0, 0, Color::White(), -1.5f, 0.2f), MakeVertex(50, 0, Color::White(), -0.5f, 0.2f),
          MakeVertex(0, 50, Color::White(), -1.5f, 0.9f)},
         2},
        {{MakeVertex(0, 0, Color::White(), 1, 1), MakeVertex(10, 0, Color::White(), 2, 1),
          MakeVertex(0, 10, Color::White(), 1, 2)},
         1},  // one whole repeat beyond the first: shifted, not cut
    };
    for (const Case& c : cases) {
        GeometryBatch batch;
        batch.Begin(nullptr, 0);
        batch.Use(*Texture::White());
        batch.AddTriangle(c.tri[0], c.tri[1], c.tri[2]);
        const auto& v = batch.vertices();
        const auto& idx = batch.indices();
        ASSERT_EQ(idx.size() % 3, 0u);
        EXPECT_GE(static_cast<int>(idx.size() / 3), c.minPieces);

        // uv as an affine function of the position, from the original triangle (its legs lie on the axes).
        const DrawVertex& o = c.tri[0];
        auto uvAt = [&](float x, float y, int k) {
            const float a = k == 0 ? o.u : o.v;
            const float bx = (k == 0 ? c.tri[1].u : c.tri[1].v) - a,
                        by = (k == 0 ? c.tri[2].u : c.tri[2].v) - a;
            return a + bx * (x - o.x) / (c.tri[1].x - o.x) + by * (y - o.y) / (c.tri[2].y - o.y);
        };
        float area = 0;
        for (size_t t = 0; t < idx.size(); t += 3) area += Area(v[idx[t]], v[idx[t + 1]], v[idx[t + 2]]);
        EXPECT_NEAR(area, Area(c.tri[0], c.tri[1], c.tri[2]), 1e-2);
        for (const DrawVertex& d : v) {
            EXPECT_GE(d.u, 0.f);
            EXPECT_LE(d.u, 1.f);
            EXPECT_GE(d.v, 0.f);
            EXPECT_LE(d.v, 1.f);
            for (int k = 0; k < 2; ++k) {
                const float shift = uvAt(d.x, d.y, k) - (k == 0 ? d.u : d.v);
                EXPECT_NEAR(shift, std::round(shift), 1e-3) << "a whole number of repeats";
            }
        }
    }
}

// Alpha blending of nothing transparent is no blending: same picture, and a software renderer need
// not read what is behind. Any other mode, a transparent texel or vertex keeps the mode asked for.
TEST(GeometryBatch, DrawsOpaqueRunsWithoutBlending) {
    const auto opaque = Texture::Solid(Color::FromRGBA8(10, 200, 30), 2, 2);
    const auto holed = Texture::FromPixels(2, 1, {10, 200, 30, 255, 10, 200, 30, 0});
    const Color half(1, 1, 1, 0.5f), nearly = Color::FromRGBA8(255, 255, 255, 254);
    struct Case {
        const char* what;
        BlendMode asked;
        const Texture* texture;
        Color secondVertex;
        BlendMode drawn;
    } cases[] = {
        {"opaque texture, opaque vertices", BlendMode::Alpha, opaque.get(), Color::White(),
         BlendMode::Opaque},
        {"tinted but opaque", BlendMode::Alpha, opaque.get(), Color(0.2f, 0.5f, 1), BlendMode::Opaque},
        {"a half transparent vertex", BlendMode::Alpha, opaque.get(), half, BlendMode::Alpha},
        {"a vertex one step from opaque", BlendMode::Alpha, opaque.get(), nearly, BlendMode::Alpha},
        {"a transparent texel", BlendMode::Alpha, holed.get(), Color::White(), BlendMode::Alpha},
        {"additive", BlendMode::Additive, opaque.get(), Color::White(), BlendMode::Additive},
        {"multiply", BlendMode::Multiply, opaque.get(), Color::White(), BlendMode::Multiply},
        {"opaque asked", BlendMode::Opaque, holed.get(), half, BlendMode::Opaque},
    };
    for (const Case& c : cases) {
        const std::vector<DrawVertex> v = {MakeVertex(0, 0, Color::White(), 0, 0),
                                           MakeVertex(10, 0, c.secondVertex, 1, 0),
                                           MakeVertex(0, 10, Color::White(), 0, 1)};
        EXPECT_EQ(GeometryBatch::DrawnBlend(c.asked, *c.texture, v), c.drawn) << c.what;
    }
}
