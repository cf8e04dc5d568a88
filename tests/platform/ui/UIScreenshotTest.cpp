#include <gtest/gtest.h>

#include <cstdlib>

#include "UIFixture.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/FontCache.h"

using namespace dino;

namespace {

// Draws a UI screen on SDL's offscreen video driver and looks at pixels at known places.
class UIScreenshot : public test::UITest {
  protected:
    static RenderBackend Backend() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        return RenderBackend::Offscreen;
    }
    UIScreenshot() : UITest(Backend()) {}

    void SetUp() override {
        if (render->backend() != RenderBackend::Offscreen)
            GTEST_SKIP() << "no OpenGL or software renderer on the offscreen video driver here";
        if (!FontCache::Get(FontCache::kLatin, 24))
            GTEST_SKIP() << "DejaVu is not installed (fonts-dejavu-core)";
        int w = 0, h = 0;
        render->device()->OutputSize(w, h);
        ASSERT_EQ(w, 1280);
        ASSERT_EQ(h, 720);
    }

    // Steps one frame and keeps its picture.
    void DrawFrame() {
        engine.RunFrames(1);
        std::string error;
        ASSERT_TRUE(render->device()->ReadPixels(frame_, w_, h_, error)) << error;
    }
    // The last frame drawn, at a screen point with the origin at the bottom-left.
    Color PixelAt(int x, int yUp) const {
        if (x < 0 || yUp < 0 || x >= w_ || yUp >= h_) return Color::Clear();
        const size_t i =
            (static_cast<size_t>(h_ - 1 - yUp) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4;
        return Color::FromRGBA8(frame_[i], frame_[i + 1], frame_[i + 2]);
    }
    // Pixels of a screen box (origin bottom-left) that are nearly white.
    int WhitePixels(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Color c = PixelAt(x, y);
                if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++n;
            }
        return n;
    }
    static void ExpectColor(Color got, Color want, const char* where) {
        EXPECT_NEAR(got.r, want.r, 0.03) << where;
        EXPECT_NEAR(got.g, want.g, 0.03) << where;
        EXPECT_NEAR(got.b, want.b, 0.03) << where;
    }

  private:
    std::vector<uint8_t> frame_;
    int w_ = 0, h_ = 0;
};

const Color kRed = Color::FromRGBA8(220, 30, 40), kGreen = Color::FromRGBA8(30, 200, 40);
const Color kBackground = Color::FromRGBA8(0, 0, 64);

}  // namespace

TEST_F(UIScreenshot, SpriteAndLabelLandWhereTheLayoutPutsThem) {
    UIPanel* p = MakePanel("Screen", 0);
    // A 160x80-unit green sprite centred at layout (-200, 100): pixels x 290..490, y 435..535.
    UISprite* s = MakeSprite("Badge", &p->gameObject(), {-200, 100, 0}, "right");
    s->width = 160;
    s->height = 80;
    // A red one under it, half covered (x 390..590): drawn first by its lower depth.
    UISprite* under = MakeSprite("Under", &p->gameObject(), {-120, 100, 0}, "left");
    under->width = 160;
    under->height = 80;
    under->depth = -1;
    // White text whose lower-left corner is at layout (100, -100): pixel (765, 235).
    UILabel* label = Make("Caption", &p->gameObject(), {100, -100, 0})->AddComponent<UILabel>();
    label->text = "HELLO";
    label->fontSize = 40;
    label->pivot = {0, 0};
    DrawFrame();

    ExpectColor(PixelAt(340, 485), kGreen, "green alone");
    ExpectColor(PixelAt(450, 485), kGreen, "overlap: the higher depth in front");
    ExpectColor(PixelAt(550, 485), kRed, "red alone, to the right");
    ExpectColor(PixelAt(340, 545), kBackground, "above the sprites");
    ExpectColor(PixelAt(280, 485), kBackground, "left of them");

    const Vector2 size = label->printedSize();
    const int x1 = 765 + static_cast<int>(size.x * 1.25f), y1 = 235 + static_cast<int>(size.y * 1.25f);
    EXPECT_GT(WhitePixels(765, 235, x1, y1), 200) << "the letters";
    EXPECT_EQ(WhitePixels(700, 150, 760, 230), 0) << "nothing outside the text's box";
    EXPECT_EQ(WhitePixels(x1 + 2, 235, x1 + 60, y1), 0);

    // Half transparent through the panel: halfway between green and the background.
    p->alpha = 0.5f;
    DrawFrame();
    ExpectColor(PixelAt(340, 485), Color::Lerp(kBackground, kGreen, 0.5f), "panel alpha");
}
