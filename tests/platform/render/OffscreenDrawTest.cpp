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
    // The runs one frame draws.
    std::vector<DrawRun> RecordFrame() {
        std::vector<DrawRun> runs;
        render->RecordDraws(&runs);
        engine.RunFrames(1);
        render->RecordDraws(nullptr);
        return runs;
    }
    static const DrawRun* RunOf(const std::vector<DrawRun>& runs, const Texture& texture) {
        for (const DrawRun& r : runs)
            if (r.texture == &texture) return &r;
        return nullptr;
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

TEST_F(OffscreenDraw, OpaquePiecesAreDrawnWithoutBlending) {
    // Red opaque at the centre; in front, an opaque green square tinted half transparent, and a blue
    // square whose texture has a transparent column: only the red one needs no blending.
    SpriteRenderer* red = MakeSprite("red", {0, 0, 0}, kRed);
    red->sprite = test::SolidSprite(kRed, 200, 200);
    SpriteRenderer* green = MakeSprite("green", {1, 0, 0});
    green->sprite = test::SolidSprite(kGreen, 200, 200);
    green->color = Color(1, 1, 1, 0.5f);
    green->sortingOrder = 1;
    std::vector<uint8_t> px;
    for (int i = 0; i < 16; ++i) px.insert(px.end(), {0, 0, 255, static_cast<uint8_t>(i % 4 == 0 ? 0 : 255)});
    SpriteRenderer* blue = MakeSprite("blue", {-3, 0, 0});
    blue->sprite =
        std::make_shared<Sprite>(Texture::FromPixels(4, 4, px), Rect{0, 0, 4, 4}, Vector2{0.5f, 0.5f}, 2);
    const std::vector<DrawRun> runs = RecordFrame();
    const DrawRun* r = RunOf(runs, *red->sprite->texture());
    const DrawRun* g = RunOf(runs, *green->sprite->texture());
    const DrawRun* b = RunOf(runs, *blue->sprite->texture());
    ASSERT_TRUE(r && g && b);
    EXPECT_EQ(r->blend, BlendMode::Opaque);
    EXPECT_EQ(g->blend, BlendMode::Alpha);
    EXPECT_EQ(b->blend, BlendMode::Alpha);
    // The same picture as blending would give.
    ExpectColor(PixelAt(600, 360), kRed, "opaque red");
    ExpectColor(PixelAt(680, 360), Color::Lerp(kRed, kGreen, 0.5f), "half green over red");
    ExpectColor(PixelAt(760, 360), Color::Lerp(kSky, kGreen, 0.5f), "half green over the sky");
    ExpectColor(PixelAt(640 - 3 * 72, 360), Color::FromRGBA8(0, 0, 255), "blue's opaque middle");
}

// A flat, untinted sprite at the very back that holds the whole view is drawn as the camera's clear
// (its colour, no quad); anything short of that is drawn as a sprite, over the camera's own colour.
TEST_F(OffscreenDraw, FlatSkyOverTheWholeViewIsTheClear) {
    const Color kFlat = Color::FromRGBA8(120, 200, 250);
    std::vector<uint8_t> twoTone;
    for (int i = 0; i < 100 * 100; ++i)
        twoTone.insert(twoTone.end(), {120, 200, static_cast<uint8_t>(i < 5000 ? 250 : 251), 255});
    struct Case {
        const char* what;
        Vector2 size;  // world units; the view is 17.8 x 10
        float angle;   // degrees about the view axis
        Color tint;
        bool twoTones;
        bool behindIt;  // another sprite further back
        bool cleared;
    } cases[] = {
        {"holds the view", {20, 12}, 0, Color::White(), false, false, true},
        {"just the view", {1280.f / 72, 10}, 0, Color::White(), false, false, true},
        {"mirrored", {-20, 12}, 0, Color::White(), false, false, true},
        {"smaller than the view", {16, 9}, 0, Color::White(), false, false, false},
        {"turned: its box holds the view, it does not",
         {18.6f, 10.6f},
         10,
         Color::White(),
         false,
         false,
         false},
        {"tinted", {20, 12}, 0, Color(0.9f, 0.9f, 0.9f), false, false, false},
        {"two colours", {20, 12}, 0, Color::White(), true, false, false},
        {"not the back-most", {20, 12}, 0, Color::White(), false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteRenderer* sky = MakeSprite("sky", {0, 0, 0});
        sky->sprite = c.twoTones ? std::make_shared<Sprite>(Texture::FromPixels(100, 100, twoTone))
                                 : test::SolidSprite(kFlat);
        sky->transform().setLocalScale({c.size.x, c.size.y, 1});
        sky->transform().setEulerAngles({0, 0, c.angle});
        sky->color = c.tint;
        sky->sortingOrder = -100;
        SpriteRenderer* front = MakeSprite("front", {0, 0, 0}, kRed);
        SpriteRenderer* back = c.behindIt ? MakeSprite("back", {6, 0, 0}, kGreen) : nullptr;
        if (back) back->sortingOrder = -200;
        const std::vector<DrawRun> runs = RecordFrame();
        EXPECT_EQ(RunOf(runs, *sky->sprite->texture()) == nullptr, c.cleared);
        EXPECT_TRUE(RunOf(runs, *front->sprite->texture())) << "what is in front is drawn";
        ExpectColor(PixelAt(640, 360), kRed, "in front");
        if (c.cleared) ExpectColor(PixelAt(1, 1), kFlat, "the corner: the flat colour");
        if (!c.cleared && c.size.x < 17) ExpectColor(PixelAt(1, 1), kSky, "the corner: the camera's colour");
        for (SpriteRenderer* r : {sky, front, back})
            if (r) DestroyImmediate(&r->gameObject());
    }
}
