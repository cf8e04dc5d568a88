/*
 * Decodes atlas JSON held in memory and checks both the sprites it yields and the messages for
 * refused input. A scoped resolver supplies the texture the JSON names, so no image file is read.
 * Good input must give normalized texture coordinates; bad input must give a null atlas and an
 * error that points at the cause.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/AssetLoader.h"
#include "platform/assets/AssetResolver.h"
#include "platform/render/Texture.h"
#include "platform/ui/UIAtlas.h"

using namespace dino;

namespace {

std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// Atlas files find their texture through the resolver: here a 200x100 picture under one name.
class AtlasFiles : public ::testing::Test {
  protected:
    std::shared_ptr<Texture> texture = Texture::Solid(Color::White(), 200, 100);
    // The lambda reads the texture member through this, so texture is declared first: it is built
    // before the scope and destroyed after it.
    AssetResolver::Scope scope{[this](std::string_view type, std::string_view path, std::string&) {
        return type == Texture::kAssetType && path == "Textures/ui/gate" ? std::shared_ptr<Asset>(texture)
                                                                         : nullptr;
    }};

    std::shared_ptr<UIAtlas> Decode(const std::string& json, std::string& error) {
        return UIAtlas::Decode("Textures/ui/gate", Bytes(json), error);
    }
};

}  // namespace

TEST_F(AtlasFiles, SpritesGiveTopLeftPixelRectanglesAsTextureCoordinates) {
    std::string error;
    auto atlas = Decode(R"({"texture": "Textures/ui/gate",
        "sprites": {"close": [150, 0, 50, 25], "answer": [0, 50, 100, 50]}})",
                        error);
    ASSERT_NE(atlas, nullptr) << error;
    EXPECT_EQ(atlas->texture(), texture);
    // The names come back sorted, although the JSON lists \"close\" first.
    EXPECT_EQ(atlas->spriteNames(), (std::vector<std::string>{"answer", "close"}));
    struct Case {
        const char* name;
        // Pixels are divided by the texture size, with v counted from the top. For \"close\", u
        // runs from 150/200 = 0.75 to (150 + 50)/200 = 1, and v from 0 to 25/100 = 0.25.
        float u0, v0, u1, v1;
    } cases[] = {{"close", 0.75f, 0, 1, 0.25f}, {"answer", 0, 0.5f, 0.5f, 1}};
    for (const Case& c : cases) {
        const Rect* r = atlas->Find(c.name);
        ASSERT_NE(r, nullptr) << c.name;
        float u0, v0, u1, v1;
        atlas->UVs(*r, u0, v0, u1, v1);
        EXPECT_FLOAT_EQ(u0, c.u0) << c.name;
        EXPECT_FLOAT_EQ(v0, c.v0) << c.name;
        EXPECT_FLOAT_EQ(u1, c.u1) << c.name;
        EXPECT_FLOAT_EQ(v1, c.v1) << c.name;
    }
    EXPECT_EQ(atlas->Find("missing"), nullptr);
    const AssetLoaderInfo* loader = AssetLoaders::Find(UIAtlas::kAssetType);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->extensions, (std::vector<std::string>{".atlas.json"}));
}

TEST_F(AtlasFiles, BrokenFilesAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* says;
    } cases[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"texture": "Textures/ui/gate"})", "\"sprites\""},
        {R"({"sprites": {}})", "\"texture\""},
        {R"({"texture": "Textures/ui/none", "sprites": {}})", "Textures/ui/none"},
        {R"({"texture": "Textures/ui/gate", "sprites": {"a": [0, 0, 10]}})", "sprites.a"},
        {R"({"texture": "Textures/ui/gate", "sprites": {"wide": [150, 0, 60, 10]}})",
         "not inside the 200x100"},
        // Huge numbers are named as written, not as what an overflowing conversion made of them.
        {R"({"texture": "Textures/ui/gate", "sprites": {"huge": [0, 0, 2.2e25, 10]}})",
         "sprites.huge [0, 0, 2.2e+25, 10] is not inside the 200x100"},
        {R"({"texture": "Textures/ui/gate", "sprites": {"far": [0, 0, 1e300, 10]}})",
         "sprites.far must be [x, y, width, height]"},
        {R"({"texture": "Textures/ui/gate", "sprites": {}, "pivot": 1})", "unknown key \"pivot\""},
    };
    // Each case needs both a null result and its own fragment in the message. \"wide\" fails
    // because 150 + 60 = 210 passes the 200-pixel edge, while 1e300 exceeds a float's range and
    // gets the message about the rectangle's form.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Decode(c.json, error), nullptr) << c.json;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.json << " -> " << error;
    }
}
