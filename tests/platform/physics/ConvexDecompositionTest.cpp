/*
 * Checks that AppendConvexPieces cuts an outline into polygons Box2D can take. Outlines with a
 * known area run through one parameterised test, which examines every piece and compares the
 * summed areas with the expected one. Separate tests cover outlines that yield nothing and one
 * that crosses itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/ConvexDecomposition.h"

using namespace dino;

namespace {

// Sums the cross products of neighbouring corners (the shoelace formula). The result is signed:
// positive for counter-clockwise, negative for clockwise.
float Area(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

bool ConvexCcw(const std::vector<Vector2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        // The cross product of two successive edges is positive for a left turn. Zero fails too,
        // so a piece may keep no duplicate or collinear corner.
        if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) <= 0) return false;
    }
    return true;
}

struct Outline {
    const char* name;
    std::vector<Vector2> points;
    float area;
};

std::vector<Vector2> Circle(int n, float r) {
    std::vector<Vector2> out;
    for (int i = 0; i < n; ++i) {
        // The angle grows counter-clockwise from (r, 0), and the first corner is not repeated at
        // the end.
        const float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(n);
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

std::vector<Vector2> Comb() {
    // A base 0..5 x 0..1 with three teeth of width 1 reaching up to 3.
    return {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
}

class Pieces : public ::testing::TestWithParam<Outline> {};

}  // namespace

// Whatever the outline, the pieces are what Box2D accepts and together cover exactly its area.
TEST_P(Pieces, AreConvexSmallCounterClockwiseAndCoverTheOutline) {
    std::vector<ShapePiece> out;
    EXPECT_TRUE(AppendConvexPieces(GetParam().points, out));
    ASSERT_FALSE(out.empty());
    float total = 0;
    for (const ShapePiece& p : out) {
        EXPECT_GE(p.vertices.size(), 3u);
        // Eight is Box2D's usual limit on polygon vertices; it forces even the convex
        // sixty-cornered outline to be split.
        EXPECT_LE(p.vertices.size(), 8u);
        EXPECT_TRUE(ConvexCcw(p.vertices));
        total += Area(p.vertices);
    }
    // The tolerance is relative: 0.011 for the comb's area of 5 + 3 * 2 = 11.
    EXPECT_NEAR(total, GetParam().area, 1e-3f * GetParam().area);
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, Pieces,
    ::testing::Values(
        Outline{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        Outline{"ClockwiseSquare", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
        Outline{"WithDuplicateAndCollinearPoints", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        Outline{"Ell", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5}, Outline{"Comb", Comb(), 11},
        Outline{"SixtyCorners", Circle(60, 2), 0.5f * 60 * 4 * std::sin(6.2831853f / 60)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PiecesOfNothing, DegenerateOutlinesGiveNoPiece) {
    // All five calls append to the same vector, so one check at the end covers them.
    std::vector<ShapePiece> out;
    AppendConvexPieces({}, out);
    AppendConvexPieces({{0, 0}, {1, 1}}, out);
    AppendConvexPieces({{0, 0}, {1, 0}, {2, 0}}, out);            // a line
    AppendConvexPieces({{0, 0}, {0, 0}, {0, 0}, {0, 0}}, out);    // zero scale
    AppendConvexPieces({{0, 0}, {0.001f, 0}, {0, 0.001f}}, out);  // below Box2D's weld distance
    EXPECT_TRUE(out.empty());
}

TEST(PiecesOfNothing, SelfCrossingOutlineFallsBackToItsHull) {
    std::vector<ShapePiece> out;
    // The lobes wind in opposite ways and their signed areas cancel to 0; the hull is the full
    // unit square, hence the area of 1 below.
    EXPECT_FALSE(AppendConvexPieces({{0, 0}, {1, 1}, {1, 0}, {0, 1}}, out));  // a bow tie
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(Area(out[0].vertices), 1, 1e-5);
}
