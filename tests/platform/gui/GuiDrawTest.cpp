/*
 * Draws real frames into an offscreen renderer, reads the pixels back and compares single points
 * with expected colours. The world is a dark sky with a red square in the middle, and each test
 * lays GUI draws over it through Pass. A frame has to be run before Read, which fetches the
 * picture of the last one. Where no offscreen renderer or font is available, the tests skip
 * instead of failing.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "GuiFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/FontCache.h"

using namespace dino;

namespace {

const Color kRed = Color::FromRGBA8(220, 30, 30), kBlue = Color::FromRGBA8(30, 60, 220);
const Color kSky = Color::FromRGBA8(0, 0, 64);

// Pictures from SDL's offscreen video driver: the GUI pass over a drawn world.
class GuiDraw : public test::GuiTest {
  protected:
    // Called while the base class is being constructed, since the video driver has to be chosen
    // before GuiTest creates its RenderModule. Setting the variable in SetUp would come too late.
    static RenderBackend Backend() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        return RenderBackend::Offscreen;
    }
    GuiDraw() : GuiTest(Backend()) {}

    void SetUp() override {
        if (render->backend() != RenderBackend::Offscreen)
            GTEST_SKIP() << "no renderer opens on the offscreen video driver here";
        auto* cam = SceneObject::Create("Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 0, -10});
        cam->AddComponent<Camera>()->backgroundColor = kSky;
        // A red sprite 4 x 4 units over the middle of the screen (72 pixels per unit).
        auto* sprite = SceneObject::Create("Red")->AddComponent<SpriteRenderer>();
        // 4 units at 72 pixels are 288 pixels, so the square covers x 496 to 784 and y 216 to 504.
        // Points near the corners therefore show the sky.
        sprite->sprite = std::make_shared<Sprite>(Texture::Solid(kRed, 400, 400));
        sprite->sortingOrder = 1000;
    }

    // The frame as drawn, read once per check; GUI pixel coordinates (origin top-left).
    struct Frame {
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        Color At(int x, int y) const {
            // Four bytes per pixel, row after row: in a picture 1280 wide, (10, 10) starts at (10
            // * 1280 + 10) * 4 = 51240. An index past the end, as with an empty buffer after a
            // failed read, gives Clear.
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            return i + 3 < px.size() ? Color::FromRGBA8(px[i], px[i + 1], px[i + 2]) : Color::Clear();
        }
    };
    Frame Read() {
        Frame f;
        std::string error;
        EXPECT_TRUE(render->device()->ReadPixels(f.px, f.w, f.h, error)) << error;
        return f;
    }
    Color PixelAt(int x, int y) { return Read().At(x, y); }
    // A tolerance of 0.02 is about 5 steps of 255, which leaves room for rounding in blending.
    // Alpha is not compared.
    static void ExpectColor(Color got, Color want, const char* where) {
        EXPECT_NEAR(got.r, want.r, 0.02) << where;
        EXPECT_NEAR(got.g, want.g, 0.02) << where;
        EXPECT_NEAR(got.b, want.b, 0.02) << where;
    }
};

TEST_F(GuiDraw, FullScreenDrawCoversTheWorld) {
    Pass(nullptr);
    ExpectColor(PixelAt(640, 360), kRed, "the sprite without GUI");
    Pass([] { Gui::DrawTexture(Gui::screenRect(), Texture::White(), kBlue); });
    ExpectColor(PixelAt(640, 360), kBlue, "over the sprite");
    ExpectColor(PixelAt(10, 10), kBlue, "over the sky");
    Pass([] { Gui::DrawTexture(Gui::screenRect(), Texture::White(), Color(1, 1, 1, 0.5f)); });
    ExpectColor(PixelAt(640, 360), Color::Lerp(kRed, Color::White(), 0.5f),
                "half-white fade over the sprite");
}

TEST_F(GuiDraw, ScrollViewClipsWhatItDraws) {
    Pass([] {
        Gui::BeginScrollView({100, 100, 200, 100}, {0, 0}, {0, 0, 200, 1000});
        // Unclipped, this would fill 50 to 450 on both axes. The two sky points below lie inside
        // that area but outside the view, so they turn blue if clipping fails.
        Gui::DrawTexture({-50, -50, 400, 400}, Texture::White(), kBlue);
        Gui::EndScrollView();
    });
    ExpectColor(PixelAt(150, 150), kBlue, "inside the view");
    ExpectColor(PixelAt(150, 250), kSky, "below the view");
    ExpectColor(PixelAt(80, 150), kSky, "left of the view");
    ExpectColor(PixelAt(640, 360), kRed, "the world is untouched");
}

TEST_F(GuiDraw, LabelsDrawGlyphs) {
    if (!FontCache::ForText("M", 40)) GTEST_SKIP() << "no font on this machine";
    GuiStyle style;
    style.fontSize = 40;
    Pass([&] { Gui::Label({20, 20, 400, 60}, "<color=#FFFFFFFF>MMMM</color>", style); });
    const Frame frame = Read();
    int bright = 0;
    // The sky has no red and the sprite starts at x 496, so a bright red channel in this box can
    // only come from the white text.
    for (int y = 20; y < 70; ++y)
        for (int x = 20; x < 140; ++x) bright += frame.At(x, y).r > 0.8f;
    EXPECT_GT(bright, 200) << "white glyphs over the dark sky";
    ExpectColor(PixelAt(600, 40), kSky, "right of the text");
}

}  // namespace
