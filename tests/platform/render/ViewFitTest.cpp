/*
 * Checks FitView, which picks the largest centred rectangle of a drawable whose aspect ratio lies
 * between two limits, here 4:3 and 16:9.
 */
#include "platform/render/ViewFit.h"

#include <gtest/gtest.h>

using namespace dino;

namespace {
constexpr float k43 = 4.f / 3.f, k169 = 16.f / 9.f;
}

// For 900 x 900 the narrowest shape allowed is 4:3, so the height is 900 * 3 / 4 = 675 and the bar
// above is 225 / 2 = 112, rounded down. For 1 x 1000 a height of 0.75 becomes 1, and (1000 - 1) /
// 2 gives 499.
TEST(ViewFit, FillsTheDrawableWithinTheShapesAndBarsOutside) {
    struct Case {
        int width, height;
        PixelRect view;
        const char* what;
    } cases[] = {
        {1280, 720, {0, 0, 1280, 720}, "16:9 fills"},
        {1024, 768, {0, 0, 1024, 768}, "4:3 fills"},
        {1440, 900, {0, 0, 1440, 900}, "16:10 lies between and fills"},
        {2560, 1080, {320, 0, 1920, 1080}, "a wider screen gets bars left and right"},
        {900, 900, {0, 112, 900, 675}, "a square gets bars above and below"},
        {720, 1280, {0, 370, 720, 540}, "portrait: the widest 4:3 band across the middle"},
        {1281, 720, {0, 0, 1280, 720}, "half a pixel too wide rounds to the same view"},
        {2561, 1080, {320, 0, 1920, 1080}, "an odd bar pixel goes right"},
        {1, 1000, {0, 499, 1, 1}, "never narrower than one pixel"},
    };
    for (const Case& c : cases) {
        const PixelRect v = FitView(c.width, c.height, k43, k169);
        EXPECT_EQ(v, c.view) << c.what << ": " << v.x << "," << v.y << " " << v.width << "x" << v.height;
    }
}

// Negative sizes count as 0, and an empty side leaves the other as it was. The limits may come in
// either order.
TEST(ViewFit, EmptyDrawablesAndOddRanges) {
    EXPECT_EQ(FitView(0, 720, k43, k169), (PixelRect{0, 0, 0, 720}));
    EXPECT_EQ(FitView(-5, -5, k43, k169), (PixelRect{0, 0, 0, 0}));
    EXPECT_EQ(FitView(900, 900, k169, k43), (PixelRect{0, 112, 900, 675})) << "a range given backwards";
    EXPECT_EQ(FitView(3000, 100, 0, 0), (PixelRect{0, 0, 3000, 100})) << "no range: any shape fills";
}
