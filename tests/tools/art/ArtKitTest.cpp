/*
 * Builds the repository's own drawings under assets/art and checks them as a set. One test
 * rasterizes the whole kit into the fixture's temporary folder and compares the images with their
 * JSON. The other two only read the sources: one holds the SVG colours against palette.json, the
 * other looks for pieces by name in the scanned catalogue. Adding, renaming or recolouring a
 * drawing can therefore fail a test here with no change to the code.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "ArtFixture.h"
#include "art/ArtCatalog.h"
#include "art/Surface.h"
#include "art/XmlReader.h"

namespace fs = std::filesystem;

namespace dino::art::test {
namespace {

// DINO_SOURCE_DIR has to be a string literal defined by the build, so the tests find the kit from
// any working directory.
const fs::path kKit = fs::path(DINO_SOURCE_DIR) / "assets/art";

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class ArtKitTest : public ArtFixture {
  protected:
    // Differs from the fixture's Build in its source folder only: it reads the real kit but still
    // writes to the temporary output, so the sources stay untouched.
    ArtBuildReport BuildKit() const {
        ArtBuildOptions options;
        options.artFolder = kKit;
        options.outputFolder = out();
        return ArtBuild(options).Run();
    }
};

TEST_F(ArtKitTest, EveryDrawingRasterizesToItsStatedSize) {
    ArtBuildReport report = BuildKit();
    // Without this an empty or misplaced kit would pass, as the loops below would have nothing to
    // check.
    ASSERT_GT(report.sprites, 0u);
    ArtCatalog kit = ArtCatalog::Scan(kKit);
    for (const ArtPiece& sprite : kit.sprites) {
        nlohmann::json j = ReadJson(sprite.name + ".sprite.json");
        Surface png(IMG_Load((out() / (sprite.name + ".png")).string().c_str()));
        ASSERT_TRUE(png) << sprite.name;
        // A rect is [x, y, width, height], so indices 2 and 3 are compared with the PNG.
        EXPECT_EQ(j["rect"][2], png.width()) << sprite.name;
        EXPECT_EQ(j["rect"][3], png.height()) << sprite.name;
    }
    for (const ArtAtlas& atlas : kit.atlases) {
        nlohmann::json j = ReadJson(atlas.name + ".atlas.json");
        Surface png(IMG_Load((out() / (atlas.name + ".png")).string().c_str()));
        ASSERT_TRUE(png) << atlas.name;
        EXPECT_EQ(j["sprites"].size(), atlas.pieces.size()) << atlas.name;
        // Each piece's right and bottom edges, x + width and y + height, must lie within the
        // sheet.
        for (const auto& [name, r] : j["sprites"].items()) {
            EXPECT_LE(int(r[0]) + int(r[2]), png.width()) << atlas.name << "/" << name;
            EXPECT_LE(int(r[1]) + int(r[3]), png.height()) << atlas.name << "/" << name;
        }
    }
}

// One palette keeps the islands, the dinosaur and the screens of a piece.
TEST(ArtKit, EveryColourComesFromThePalette) {
    nlohmann::json palette = nlohmann::json::parse(ReadText(kKit / "palette.json"));
    std::set<std::string> colours;
    for (const auto& [name, value] : palette["colors"].items()) colours.insert(value.get<std::string>());
    ASSERT_FALSE(colours.empty());
    // Accepts six lower-case hex digits only, so "#FFF" or "#FF8800" fails even if it means a
    // colour in the palette.
    const std::regex hex("^#[0-9a-f]{6}$");
    for (const auto& entry : fs::recursive_directory_iterator(kKit)) {
        if (entry.path().extension() != ".svg") continue;
        for (const XmlElement& e : XmlReader::Read(ReadText(entry.path()))) {
            for (const char* key : {"fill", "stroke", "stop-color"}) {
                if (!e.Has(key)) continue;
                std::string v(e.Attribute(key));
                // "none" paints nothing, and url(#...) refers to another element such as a
                // gradient, whose own stop-color values are checked when the loop reaches them.
                if (v == "none" || v.rfind("url(#", 0) == 0) continue;
                EXPECT_TRUE(std::regex_match(v, hex) && colours.count(v))
                    << entry.path() << " line " << e.line << ": " << key << "=\"" << v
                    << "\" is not a palette colour";
            }
        }
    }
}

// The pieces scripts and scenes take apart or swap by name.
TEST(ArtKit, HoldsThePiecesTheGameNames) {
    ArtCatalog kit = ArtCatalog::Scan(kKit);
    std::set<std::string> sprites;
    for (const ArtPiece& s : kit.sprites) sprites.insert(s.name);
    for (const char* name : {"dino/body", "dino/head", "dino/head_mouth_open", "dino/head_eye_closed",
                             "dino/front_leg", "dino/hind_leg", "dino/tail", "mother/body", "mother/head",
                             "nest/nest", "nest/egg", "screens/title/title_en", "screens/title/title_cn"}) {
        EXPECT_TRUE(sprites.count(name)) << name;
    }
    // Indexing a missing atlas yields an empty set, so the expectations below fail with a message
    // instead of crashing.
    std::map<std::string, std::set<std::string>> atlases;
    for (const ArtAtlas& a : kit.atlases) {
        for (const ArtPiece& p : a.pieces) atlases[a.name].insert(p.name);
    }
    // The home button must have exactly these two pieces; for ui/gate only the presence of the
    // digits and "close" is required, so it may hold more.
    EXPECT_EQ(atlases["ui/home"], (std::set<std::string>{"armed", "normal"}));
    for (int d = 0; d <= 9; ++d) EXPECT_TRUE(atlases["ui/gate"].count("digit_" + std::to_string(d))) << d;
    EXPECT_TRUE(atlases["ui/gate"].count("close"));
}

}  // namespace
}  // namespace dino::art::test
