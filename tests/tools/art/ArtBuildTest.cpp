/*
 * Runs the art build on small drawings written for each test and checks the PNG and JSON files it
 * leaves. The tests write SVG text through the fixture, call Build, then read back pixels,
 * rectangles and the report's counts. A drawing directly in a folder such as dino becomes a sprite
 * with its own texture, while those under ui/gate or ui/home are packed into one atlas. Later
 * tests cover failure without partial output, incremental rebuilding, removal of stale files and
 * the command-line tool. Where a test builds more than once, each result depends on what the
 * previous build left in the same output folder.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <thread>

#include "ArtFixture.h"
#include "art/ArtError.h"
#include "art/Surface.h"

namespace fs = std::filesystem;

namespace dino::art::test {
namespace {

// EXPECT records a failed load but does not stop the test, so callers that go on to use the size
// of the image assert on the returned Surface themselves.
Surface LoadPng(const fs::path& file) {
    Surface s(IMG_Load(file.string().c_str()));
    EXPECT_TRUE(s) << file << ": " << IMG_GetError();
    return s;
}

using ArtBuildTest = ArtFixture;

TEST_F(ArtBuildTest, SpriteTextureAndJsonCarrySizeAndPivot) {
    Write("dino/front_leg.svg", Solid(40, 70, "#ff8800", "data-pivot=\"0.3 0.9\""));
    Build();
    Surface png = LoadPng(out() / "dino/front_leg.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png.width(), 40);
    EXPECT_EQ(png.height(), 70);
    // Pixel packs its result as 0xRRGGBBAA, so #ff8800 at full opacity reads as 0xff8800ff.
    EXPECT_EQ(png.Pixel(20, 35), 0xff8800ffu);
    nlohmann::json j = ReadJson("dino/front_leg.sprite.json");
    EXPECT_EQ(j["texture"], "Textures/dino/front_leg");
    EXPECT_EQ(j["rect"], nlohmann::json::parse("[0,0,40,70]"));
    EXPECT_EQ(j["pivot"], nlohmann::json::parse("[0.3,0.9]"));
    EXPECT_EQ(j["pixelsPerUnit"], 100);
}

TEST_F(ArtBuildTest, AtlasHoldsEveryPieceAtItsRectangle) {
    const std::array<std::pair<const char*, const char*>, 4> pieces{
        {{"panel", "#102030"}, {"digit_0", "#ff0000"}, {"digit_1", "#00ff00"}, {"close", "#0000ff"}}};
    int i = 0;
    for (const auto& [name, colour] : pieces) {
        // Each piece has its own size and colour, so a mix-up of rectangles shows. With i from 0
        // to 3 the sizes are 30x20, 80x33, 130x46 and 180x59.
        Write(std::string("ui/gate/") + name + ".svg", Solid(30 + 50 * i, 20 + 13 * i, colour));
        ++i;
    }
    // Its name starts with the atlas's folder name, so a match by bare prefix would wrongly pull
    // it into ui/gate. It has to be counted as the one sprite.
    Write("ui/gate_icon.svg",
          Solid(8, 8, "#ffffff", "data-pivot=\"0.5 0.5\""));  // a sprite beside, not in it
    ArtBuildReport report = Build();
    EXPECT_EQ(report.atlases, 1u);
    EXPECT_EQ(report.sprites, 1u);

    nlohmann::json j = ReadJson("ui/gate.atlas.json");
    EXPECT_EQ(j["texture"], "Textures/ui/gate");
    Surface sheet = LoadPng(out() / "ui/gate.png");
    ASSERT_TRUE(sheet);
    ASSERT_EQ(j["sprites"].size(), pieces.size());
    // The sizes are worked out again from i, so this loop must visit the pieces in the same order
    // as the one that wrote them.
    i = 0;
    for (const auto& [name, colour] : pieces) {
        nlohmann::json r = j["sprites"][name];
        int x = r[0], y = r[1], w = r[2], h = r[3];
        EXPECT_EQ(w, 30 + 50 * i);
        EXPECT_EQ(h, 20 + 13 * i);
        ASSERT_LE(x + w, sheet.width());
        ASSERT_LE(y + h, sheet.height());
        // Skips the '#' and reads the rest as hex; shifting by 8 and adding 0xff gives the opaque
        // pixel, so "#102030" becomes 0x102030ff.
        uint32_t rgb = std::stoul(std::string(colour + 1), nullptr, 16);
        EXPECT_EQ(sheet.Pixel(x, y), (rgb << 8) | 0xff) << name << " top left";
        EXPECT_EQ(sheet.Pixel(x + w - 1, y + h - 1), (rgb << 8) | 0xff) << name << " bottom right";
        // The rectangle ends at x + w - 1, so (x + w, y + h) is the first pixel diagonally outside
        // it. Its low byte, the alpha, must be 0.
        EXPECT_EQ(sheet.Pixel(x + w, y + h) & 0xff, 0u) << name << " padding";
        ++i;
    }
}

// Each broken case sits beside good drawings that come first and last in name order, so a build
// that wrote as it went would leave some of them behind.
struct BrokenFileCase {
    const char* file;
    const char* svg;
    // A fragment that the error message must contain, not the whole message.
    const char* problem;
};

const BrokenFileCase kBrokenFiles[] = {
    {"dino/body.svg", "<svg width='10' height='10' data-pivot='0 0'><rect", "never ended"},
    {"dino/body.svg", "<svg width='0' height='10' data-pivot='0 0'><rect/></svg>", "zero size"},
    {"dino/body.svg", "<svg width='10' height='10'><rect width='10' height='10'/></svg>", "no data-pivot"},
    {"dino/body.svg", "<svg width='10' height='10' data-pivot='0 0'></svg>", "draws nothing"},
    {"ui/gate/digit_4.svg", "<svg width='10' height='10'><path d='M0 0 L10 0 L10 10 z'></svg>",
     "closes <path>"},
    {"dino/Body.svg", "<svg width='10' height='10' data-pivot='0 0'><rect/></svg>", "lower case"},
};

class BrokenFileTest : public ArtFixture, public ::testing::WithParamInterface<BrokenFileCase> {};

// The build must throw an ArtError that names the broken file and its problem on a single line,
// and must leave no output from the good drawings either.
TEST_P(BrokenFileTest, FailsWithOneLineAndWritesNothing) {
    Write("aaa/first.svg", Solid(10, 10, "#123456", "data-pivot='0 0'"));
    Write("zzz/last.svg", Solid(10, 10, "#123456", "data-pivot='0 0'"));
    // Gives ui/gate a good piece, so the case with a broken digit_4 fails in an atlas that also
    // has something valid to pack.
    Write("ui/gate/digit_3.svg", Solid(10, 10, "#123456"));
    Write(GetParam().file, GetParam().svg);
    try {
        Build();
        FAIL() << "the build accepted " << GetParam().file;
    } catch (const ArtError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find((art() / GetParam().file).string()), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().problem), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
    // OutputFiles lists folders as well as files, so even an empty output folder left behind fails
    // this.
    EXPECT_EQ(OutputFiles(), std::vector<std::string>{}) << "written despite the failure";
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenFileTest, ::testing::ValuesIn(kBrokenFiles));

TEST_F(ArtBuildTest, ABrokenDrawingLeavesAnEarlierBuildUntouched) {
    Write("dino/body.svg", Solid(10, 10, "#ff0000", "data-pivot='0 0'"));
    Build();
    fs::file_time_type before = fs::last_write_time(out() / "dino/body.png");
    // Lets the clock move on, so that a rewritten body.png would get a different time from the one
    // saved above.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Write("dino/body.svg", Solid(10, 10, "#00ff00", "data-pivot='0 0'"));
    // The root element is never closed. The changed body.svg is valid, so only this second drawing
    // can make the build fail.
    Write("dino/head.svg", "<svg width='10' height='10' data-pivot='0 0'>");
    EXPECT_THROW(Build(), ArtError);
    EXPECT_EQ(fs::last_write_time(out() / "dino/body.png"), before);
    // Still the red of the first build, although the source on disk is now green.
    EXPECT_EQ(LoadPng(out() / "dino/body.png").Pixel(5, 5), 0xff0000ffu);
    EXPECT_FALSE(fs::exists(out() / "dino/head.png"));
}

TEST_F(ArtBuildTest, RebuildsOnlyWhatChanged) {
    Write("dino/body.svg", Solid(10, 10, "#ff0000", "data-pivot='0 0'"));
    Write("dino/head.svg", Solid(10, 10, "#ff0000", "data-pivot='0 0'"));
    Write("ui/home/normal.svg", Solid(10, 10, "#ff0000"));
    ArtBuildReport first = Build();
    EXPECT_EQ(first.spritesBuilt, 2u);
    EXPECT_EQ(first.atlasesBuilt, 1u);

    ArtBuildReport again = Build();
    EXPECT_EQ(again.spritesBuilt, 0u);
    EXPECT_EQ(again.atlasesBuilt, 0u);

    // Separates the new write times from those of the first build, so the changes can also be told
    // by time.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Write("dino/head.svg", Solid(10, 10, "#0000ff", "data-pivot='0 0'"));
    Write("ui/home/armed.svg", Solid(10, 10, "#0000ff"));
    ArtBuildReport changed = Build();
    // Only head.svg changed, so body is left alone. The atlas is rebuilt as a whole because
    // armed.svg joined it, and its JSON then lists two pieces.
    EXPECT_EQ(changed.spritesBuilt, 1u);
    EXPECT_EQ(changed.atlasesBuilt, 1u);
    EXPECT_EQ(LoadPng(out() / "dino/head.png").Pixel(5, 5), 0x0000ffffu);
    EXPECT_EQ(ReadJson("ui/home.atlas.json")["sprites"].size(), 2u);
    EXPECT_EQ(Build(true).spritesBuilt, 2u) << "--force rebuilds everything";
}

TEST_F(ArtBuildTest, RemovedDrawingsLoseTheirTextures) {
    Write("dino/body.svg", Solid(10, 10, "#ff0000", "data-pivot='0 0'"));
    Write("dino/tail.svg", Solid(10, 10, "#ff0000", "data-pivot='0 0'"));
    Build();
    fs::create_directories(out() / "other");
    // Put there by the test in a folder with no drawings behind it; the next build must leave it
    // alone.
    std::ofstream(out() / "other/keep.png") << "not ours";
    fs::remove(art() / "dino/tail.svg");
    // One removed drawing costs two files, its PNG and its sprite JSON.
    EXPECT_EQ(Build().removed, 2u);
    EXPECT_FALSE(fs::exists(out() / "dino/tail.png"));
    EXPECT_FALSE(fs::exists(out() / "dino/tail.sprite.json"));
    EXPECT_TRUE(fs::exists(out() / "dino/body.png"));
    EXPECT_TRUE(fs::exists(out() / "other/keep.png")) << "a file the tool never wrote is not its to delete";
}

// The tool as the build runs it: one line on stderr and a failing exit status.
TEST_F(ArtBuildTest, ToolPrintsOneLineForABrokenDrawing) {
    Write("dino/body.svg", "<svg width='10' height='10' data-pivot='0 0'><g>");
    // The quotes keep paths with spaces whole, and 2>&1 sends stderr into the pipe, since popen
    // captures only stdout.
    std::string command =
        std::string(DINO_ART_TOOL) + " '" + art().string() + "' '" + out().string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string text;
    // c is an int because EOF must stay distinct from every byte value that fgetc can return.
    for (int c; (c = fgetc(pipe)) != EOF;) text += static_cast<char>(c);
    int status = pclose(pipe);
    EXPECT_NE(status, 0);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_EQ(text.rfind((art() / "dino/body.svg").string() + ": line 1: <g> is never closed", 0), 0u)
        << text;
}

}  // namespace
}  // namespace dino::art::test
