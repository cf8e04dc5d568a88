#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "RenderFixtures.h"
#include "platform/render/RenderDevice.h"

using namespace dino;
namespace fs = std::filesystem;

namespace {

// The headless game's drawing: every frame runs the visibility pass, but only the frames a picture
// is taken of are rasterised.
class DrawOnDemand : public test::RenderTest {
  protected:
    static RenderSettings Settings() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        RenderSettings s = WithBackend(RenderBackend::Offscreen);
        s.drawOnDemand = true;
        return s;
    }
    DrawOnDemand() : RenderTest(Settings()) {}

    void SetUp() override {
        if (render->backend() != RenderBackend::Offscreen)
            GTEST_SKIP() << "no OpenGL or software renderer on the offscreen video driver here";
        MakeCamera()->backgroundColor = Color::FromRGBA8(0, 0, 64);
        dir = fs::temp_directory_path() / ("dino_ondemand_" + std::to_string(::getpid()));
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::shared_ptr<Texture> Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        std::string error;
        auto shot = Texture::FromBytes(bytes, error);
        EXPECT_TRUE(shot) << file << ": " << error;
        return shot;
    }

    fs::path dir;
};

const Color kRed = Color::FromRGBA8(220, 30, 30);

}  // namespace

// Nothing is drawn until a picture is asked for; the visibility pass still runs. The picture is of
// the frame after the request, so it shows the world as it stands then (the square moved since).
TEST_F(DrawOnDemand, OnlyTheFrameAPictureIsTakenOfIsDrawn) {
    SpriteRenderer* red = MakeSprite("red", {-4, 0, 0}, kRed);
    red->sprite = test::SolidSprite(kRed, 200, 200);
    engine.RunFrames(10);
    EXPECT_EQ(render->framesDrawn(), 0);
    EXPECT_TRUE(red->isVisible()) << "the visibility pass runs on undrawn frames";

    ASSERT_TRUE(render->Screenshot((dir / "a.png").string()));
    EXPECT_FALSE(fs::exists(dir / "a.png")) << "written with the next frame";
    red->transform().setPosition({0, 0, 0});
    engine.RunFrames(1);
    EXPECT_EQ(render->framesDrawn(), 1);
    auto shot = Read(dir / "a.png");
    ASSERT_TRUE(shot);
    const Color centre = shot->GetPixel(640, 360), left = shot->GetPixel(352, 360);
    EXPECT_NEAR(centre.r, kRed.r, 0.02) << "the square where it stands at the drawn frame";
    EXPECT_NEAR(left.r, 0, 0.02) << "not where it stood before";

    engine.RunFrames(5);
    EXPECT_EQ(render->framesDrawn(), 1) << "back to undrawn frames";
}

// A series draws exactly the frames it writes.
TEST_F(DrawOnDemand, ASeriesDrawsItsFramesOnly) {
    MakeSprite("red", {0, 0, 0}, kRed);
    render->StartScreenshotSeries((dir / "series").string(), 0.1f);
    engine.RunFrames(18);  // 0.3 s: pictures at 0, 0.1, 0.2 and 0.3 s
    EXPECT_EQ(render->screenshots().seriesWritten(), 4);
    EXPECT_EQ(render->framesDrawn(), 4);
    EXPECT_TRUE(fs::exists(dir / "series" / "shot_00003.png"));
}
