/*
 * Checks AtlasPacker::Pack by its guarantees and not by exact positions, so the packing method can
 * change without new expected values. Hand-picked and seeded random sizes go through one
 * parameterized test, which compares every pair of placed rectangles.
 */
#include <gtest/gtest.h>

#include <random>

#include "art/AtlasPacker.h"

namespace dino::art {
namespace {

// True if at least gap pixels separate the two along one axis. With gap 2, a piece at x = 2 that
// is 10 wide needs its right-hand neighbour at x = 14 or beyond.
bool Apart(const PackRect& a, const PackRect& b, int gap) {
    return a.x + a.w + gap <= b.x || b.x + b.w + gap <= a.x || a.y + a.h + gap <= b.y ||
           b.y + b.h + gap <= a.y;
}

// The fixed seed gives the same sizes on each run with the same standard library, so a failure can
// be repeated.
std::vector<PackRect> Sizes(unsigned seed, int count, int largest) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> side(1, largest);
    std::vector<PackRect> sizes;
    for (int i = 0; i < count; ++i) sizes.push_back({0, 0, side(rng), side(rng)});
    return sizes;
}

struct PackCase {
    std::vector<PackRect> sizes;
};

class PackTest : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackTest, RectanglesKeepTheirSizeStayInsideAndKeepThePaddingApart) {
    const int pad = 2;
    const std::vector<PackRect>& sizes = GetParam().sizes;
    PackResult r = AtlasPacker::Pack(sizes, pad);
    ASSERT_EQ(r.rects.size(), sizes.size());
    for (size_t i = 0; i < r.rects.size(); ++i) {
        const PackRect& a = r.rects[i];
        // Results must come back in input order and unrotated, because rectangle i is compared
        // with size i.
        EXPECT_EQ(a.w, sizes[i].w);
        EXPECT_EQ(a.h, sizes[i].h);
        EXPECT_GE(a.x, pad);
        EXPECT_GE(a.y, pad);
        EXPECT_LE(a.x + a.w + pad, r.width);
        EXPECT_LE(a.y + a.h + pad, r.height);
        for (size_t j = i + 1; j < r.rects.size(); ++j) {
            EXPECT_TRUE(Apart(a, r.rects[j], pad)) << "pieces " << i << " and " << j;
        }
    }
    // A power of two shares no bits with the number below it: 256 & 255 is 0, while 100 & 99 is
    // 96.
    EXPECT_EQ(r.width & (r.width - 1), 0) << "width " << r.width << " is not a power of two";
}

INSTANTIATE_TEST_SUITE_P(
    Sets, PackTest,
    ::testing::Values(PackCase{{{0, 0, 10, 10}}},
                      PackCase{{{0, 0, 300, 20}, {0, 0, 20, 300}, {0, 0, 64, 64}}},
                      PackCase{std::vector<PackRect>(12, PackRect{0, 0, 96, 96})},  // a row of digit buttons
                      PackCase{Sizes(1, 40, 120)}, PackCase{Sizes(7, 200, 30)}, PackCase{Sizes(3, 5, 700)}));

}  // namespace
}  // namespace dino::art
