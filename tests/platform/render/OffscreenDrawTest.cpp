#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "RenderFixtures.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderDevice.h"

using namespace dino;
namespace fs = std::filesystem;

namespace {

// Draws on SDL's offscreen video driver: an OpenGL renderer on Mesa with no display (or SDL's
// software renderer). Pixels are checked at a few known places, not against a whole golden frame.
class OffscreenDraw : public test::RenderTest {
  protected:
    static RenderBackend Backend() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        return RenderBackend::Offscreen;
    }
    OffscreenDraw() : RenderTest(Backend()) {}

    void SetUp() override {
        if (render->backend() != RenderBackend::Offscreen)
            GTEST_SKIP() << "no OpenGL or software renderer on the offscreen video driver here";
        Camera* cam = MakeCamera();
        cam->backgroundColor = Color::FromRGBA8(0, 0, 64);
    }

    // The frame as drawn, at a screen point with the origin at the bottom-left.
    Color PixelAt(int x, int yUp) {
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        std::string error;
        EXPECT_TRUE(render->device()->ReadPixels(px, w, h, error)) << error;
        const size_t i = (static_cast<size_t>(h - 1 - yUp) * w + x) * 4;
        return i + 3 < px.size() ? Color::FromRGBA8(px[i], px[i + 1], px[i + 2]) : Color::Clear();
    }
    static void ExpectColor(Color got, Color want, const char* where) {
        EXPECT_NEAR(got.r, want.r, 0.02) << where;
        EXPECT_NEAR(got.g, want.g, 0.02) << where;
        EXPECT_NEAR(got.b, want.b, 0.02) << where;
    }
};

const Color kRed = Color::FromRGBA8(220, 30, 30), kGreen = Color::FromRGBA8(30, 200, 60);
const Color kSky = Color::FromRGBA8(0, 0, 64);

}  // namespace

TEST_F(OffscreenDraw, SpriteInFrontCoversTheOneBehind) {
    // 2x2-unit red square at the centre, 2x2 green one offset right by one unit and in front. At 72
    // pixels per unit the red one spans x 568..712, the green one 640..784 (y 288..432 both).
    MakeSprite("red", {0, 0, 0}, kRed, nullptr)->sprite = test::SolidSprite(kRed, 200, 200);
    SpriteRenderer* green = MakeSprite("green", {1, 0, 0}, kGreen);
    green->sprite = test::SolidSprite(kGreen, 200, 200);
    green->sortingOrder = 1;
    engine.RunFrames(1);
    ExpectColor(PixelAt(600, 360), kRed, "red alone");
    ExpectColor(PixelAt(680, 360), kGreen, "overlap: green in front");
    ExpectColor(PixelAt(760, 360), kGreen, "green alone");
    ExpectColor(PixelAt(600, 440), kSky, "above both");
    ExpectColor(PixelAt(600, 300), kRed, "y up: the lower part of the red square");

    green->sortingOrder = -1;
    green->color = Color(1, 1, 1, 0.5f);
    engine.RunFrames(1);
    ExpectColor(PixelAt(680, 360), kRed, "green now behind");
    ExpectColor(PixelAt(760, 360), Color::Lerp(kSky, kGreen, 0.5f), "half transparent over the sky");
}

TEST_F(OffscreenDraw, TiledMeshRepeatsItsTexture) {
    // A 4x4 texture, left half black and right half white, over a 4x1-unit quad with u from 0 to 2.
    // (SDL's software renderer mis-samples textures one texel high: the art never has those.)
    std::vector<uint8_t> px;
    for (int i = 0; i < 16; ++i) px.insert(px.end(), 4, i % 4 < 2 ? 0 : 255);
    for (size_t a = 3; a < px.size(); a += 4) px[a] = 255;
    auto tex = Texture::FromPixels(4, 4, px);
    ASSERT_TRUE(tex);
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-2, -0.5f, 0}, {2, -0.5f, 0}, {2, 0.5f, 0}, {-2, 0.5f, 0}});
    mesh->SetUVs({{0, 0}, {2, 0}, {2, 1}, {0, 1}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    auto* r = SceneObject::Create("tiles")->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->material = std::make_shared<Material>(tex);
    engine.RunFrames(1);
    // x from 496 to 784, each repeat 144 pixels: black, a filtered blend around its middle, white;
    // the repeats meet sharply.
    const int xs[] = {510, 620, 655, 765};
    const Color want[] = {Color::Black(), Color::White(), Color::Black(), Color::White()};
    for (int i = 0; i < 4; ++i) ExpectColor(PixelAt(xs[i], 360), want[i], "repeat");
    EXPECT_EQ(render->lastDrawCalls(), 1);
}

TEST_F(OffscreenDraw, ScreenshotWritesTheLastFrame) {
    MakeSprite("red", {0, 0, 0}, kRed);
    const fs::path dir = fs::temp_directory_path() / ("dino_shot_" + std::to_string(::getpid()));
    EXPECT_FALSE(render->Screenshot((dir / "early.png").string())) << "nothing drawn yet";
    engine.RunFrames(1);
    ASSERT_TRUE(render->Screenshot((dir / "a.png").string()));
    std::ifstream in(dir / "a.png", std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    auto shot = Texture::FromBytes(bytes, error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->width(), 1280);
    EXPECT_EQ(shot->height(), 720);
    ExpectColor(shot->GetPixel(640, 360), kRed, "centre");
    ExpectColor(shot->GetPixel(10, 10), kSky, "corner");

    render->StartScreenshotSeries((dir / "series").string(), 0.1f);
    engine.RunFrames(18);  // 0.3 s: pictures at 0, 0.1, 0.2 and 0.3 s of the series' clock
    EXPECT_EQ(render->screenshots().seriesWritten(), 4);
    EXPECT_TRUE(fs::exists(dir / "series" / "shot_00003.png"));
    fs::remove_all(dir);
}
