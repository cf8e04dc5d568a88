#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/Texture.h"

using namespace dino;

// Whether a picture has any transparent pixel, and whether it is one flat colour, is found from its
// pixels when they are set, for the batch to draw it without blending and the render module to
// clear with it.
TEST(TextureOpacity, FoundFromThePixelsWhenTheyAreSet) {
    struct Case {
        const char* what;
        std::vector<uint8_t> rgba;  // two pixels side by side
        bool opaque;
        bool flat;
    } cases[] = {
        {"one opaque colour", {10, 20, 30, 255, 10, 20, 30, 255}, true, true},
        {"two opaque colours", {10, 20, 30, 255, 10, 20, 31, 255}, true, false},
        {"one pixel nearly opaque", {10, 20, 30, 255, 10, 20, 30, 254}, false, false},
        {"fully transparent", {0, 0, 0, 0, 0, 0, 0, 0}, false, false},
    };
    for (const Case& c : cases) {
        auto t = Texture::FromPixels(2, 1, c.rgba);
        ASSERT_TRUE(t) << c.what;
        EXPECT_EQ(t->opaque(), c.opaque) << c.what;
        ASSERT_EQ(t->flatColour().has_value(), c.flat) << c.what;
        if (c.flat) {
            EXPECT_EQ(*t->flatColour(), Color::FromRGBA8(10, 20, 30)) << c.what;
        }
    }
    EXPECT_TRUE(Texture::Solid(Color::White(), 4, 4)->opaque());
    EXPECT_FALSE(Texture::Solid(Color(1, 0, 0, 0.5f), 4, 4)->opaque());
}

TEST(TextureOpacity, FollowsNewPixels) {
    auto t = Texture::Solid(Color::FromRGBA8(200, 100, 50), 2, 2);
    ASSERT_TRUE(t->flatColour());
    t->SetPixels(1, 2, {200, 100, 50, 255, 200, 100, 50, 0});
    EXPECT_FALSE(t->opaque());
    EXPECT_FALSE(t->flatColour());
    t->SetPixels(1, 1, {1, 2, 3, 255});
    EXPECT_TRUE(t->opaque());
    EXPECT_EQ(t->flatColour(), Color::FromRGBA8(1, 2, 3));
    t->SetPixels(2, 2, {1, 2, 3});  // refused: the flags stay with the pixels kept
    EXPECT_TRUE(t->opaque());
}
