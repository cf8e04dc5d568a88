/*
 * Checks drawings end to end: SVG text goes through SvgSource::Parse, the result through
 * SvgRasterizer::Rasterize, and one pixel of the returned Surface is compared with a known colour.
 * The table holds one drawing and one probe point per row, and a single parameterized test runs
 * over it. A separate test covers the refusal of a drawing that leaves no visible pixel.
 */
#include <gtest/gtest.h>

#include "art/ArtError.h"
#include "art/SvgRasterizer.h"
#include "art/SvgSource.h"

namespace dino::art {
namespace {

struct RasterCase {
    const char* label;
    const char* svg;
    int width, height;
    // With viewBox "0 0 4 2" drawn at 80 by 40 one unit is 20 pixels, so a rect 2 units wide
    // covers columns 0 to 39: x 30 lands inside it and x 70 beside it.
    int x, y;           // a pixel to probe, from the top left
    uint32_t expected;  // 0xRRGGBBAA
};

// Two colours side by side, so a mirrored, shifted or wrongly scaled image fails.
const RasterCase kCases[] = {
    {"plain pixels", R"~(<svg width="40" height="20"><rect x="0" y="0" width="20" height="20" fill="#ff0000"/>
        <rect x="20" y="0" width="20" height="20" fill="#0000ff"/></svg>)~",
     40, 20, 35, 10, 0x0000ffff},
    {"left of the split",
     R"~(<svg width="40" height="20"><rect x="0" y="0" width="20" height="20" fill="#ff0000"/>
        <rect x="20" y="0" width="20" height="20" fill="#0000ff"/></svg>)~",
     40, 20, 5, 10, 0xff0000ff},
    {"viewBox scaled to the size", R"~(<svg width="80" height="40" viewBox="0 0 4 2">
        <rect x="0" y="0" width="2" height="2" fill="#00ff00"/></svg>)~",
     80, 40, 30, 30, 0x00ff00ff},
    {"transparent outside the shapes", R"~(<svg width="80" height="40" viewBox="0 0 4 2">
        <rect x="0" y="0" width="2" height="2" fill="#00ff00"/></svg>)~",
     80, 40, 70, 20, 0x00000000},
    {"bottom of a vertical percentage gradient", R"~(<svg width="10" height="100">
        <linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%">
          <stop offset="0%" stop-color="#ffffff"/><stop offset="100%" stop-color="#000080"/></linearGradient>
        <rect x="0" y="0" width="10" height="100" fill="url(#sky)"/></svg>)~",
     10, 100, 5, 99, 0x000080ff},
};

class RasterTest : public ::testing::TestWithParam<RasterCase> {};

TEST_P(RasterTest, SizeAndPixel) {
    const RasterCase& c = GetParam();
    // The last argument is false because these drawings carry no data-pivot, which Parse demands
    // when it is true.
    Surface s = SvgRasterizer::Rasterize(SvgSource::Parse(c.svg, "case.svg", false));
    // The size is asserted before the probe, so Pixel is not asked for a point outside a surface
    // of the wrong size.
    ASSERT_EQ(s.width(), c.width);
    ASSERT_EQ(s.height(), c.height);
    uint32_t got = s.Pixel(c.x, c.y);
    // Where nothing is drawn just the alpha byte counts; the colour under a fully transparent
    // pixel is left open.
    if ((c.expected & 0xff) == 0) {
        EXPECT_EQ(got & 0xff, 0u) << c.label;
    } else {
        // Gradients land within a step or two of the end colour; flat fills exactly.
        for (int shift : {24, 16, 8, 0}) {
            // Takes one channel at a time from the top byte down: 0x000080ff shifted by 8 and
            // masked gives 0x80, the blue value 128, so 125 to 131 would pass.
            int want = (c.expected >> shift) & 0xff, have = (got >> shift) & 0xff;
            EXPECT_NEAR(have, want, 3) << c.label << std::hex << " got " << got;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, RasterTest, ::testing::ValuesIn(kCases));

TEST(SvgRasterizer, RefusesADrawingThatDrawsNothing) {
    SvgSource empty = SvgSource::Parse(R"~(<svg width="10" height="10"><g></g></svg>)~", "empty.svg", false);
    try {
        SvgRasterizer::Rasterize(empty);
        // FAIL records the failure and returns without throwing an ArtError, so the handler below
        // sees just what Rasterize threw.
        FAIL() << "an empty drawing rasterized";
    } catch (const ArtError& e) {
        EXPECT_EQ(std::string(e.what()), "empty.svg: draws nothing (every pixel is transparent)");
    }
}

}  // namespace
}  // namespace dino::art
