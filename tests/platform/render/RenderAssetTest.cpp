/*
 * Checks how PNG and JPEG bytes become textures, and how sprite JSON becomes sprites that refer to
 * them. Valid input is built by encoding a tiny known picture to a temporary folder, and bad input
 * is assembled byte by byte, so a test can compare exact pixels or look for a phrase in the error
 * text. The fixture owns the folder, which several tests also install as the resource root. That
 * root, the resource cache, the texture resolver and the decode-at-load switch are process-wide,
 * so they have to be put back for later tests.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/AssetLoader.h"
#include "platform/assets/Resources.h"
#include "platform/render/ImageDecoder.h"
#include "platform/render/SpriteLoader.h"
#include "platform/render/Texture.h"

using namespace dino;
namespace fs = std::filesystem;

namespace {

// A 4x2 picture: top row red, green, blue, clear; bottom row white.
std::vector<uint8_t> Pixels() {
    // Four bytes per pixel in RGBA order, top row first: 2 rows of 4 pixels make 32 bytes. The
    // four top pixels all differ, so a swapped channel or a flipped row shows up in a comparison.
    return {255, 0,   0,   255, 0,   255, 0,   255, 0,   0,   255, 255, 0,   0,   0,   0,
            255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
}

// Binary mode keeps the bytes exact, which the size and chunk offset checks rely on. A file that
// cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class RenderAssets : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("dino_render_assets_" + std::to_string(::getpid()));
        fs::create_directories(dir / "Textures");
        fs::create_directories(dir / "Sprites");
    }
    void TearDown() override {
        // A test's resolver may capture its local variables by reference, so it must be gone
        // before the next test decodes a sprite.
        SpriteLoader::SetTextureResolver(nullptr);
        Resources::ClearCache();
        fs::remove_all(dir);
    }
    // Writes the 4x2 picture as PNG (or JPEG) and returns the file's bytes.
    std::vector<uint8_t> Save(const std::string& name, bool jpeg = false) {
        std::vector<uint8_t> px = Pixels();
        // The surface borrows px without copying it, so px has to outlive the surface. The 16 is
        // the bytes per row: 4 pixels of 4 bytes.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), 4, 2, 32, 16, SDL_PIXELFORMAT_RGBA32);
        const fs::path p = dir / name;
        // EXPECT and not ASSERT: ASSERT needs a void function, and carrying on lets the surface be
        // freed after a failed save.
        EXPECT_EQ(jpeg ? IMG_SaveJPG(s, p.c_str(), 95) : IMG_SavePNG(s, p.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        return ReadAll(p);
    }
    // Doubles as the resource root in some tests, where "Textures/kept" then means
    // Textures/kept.png below it.
    fs::path dir;
};

// Goes straight to the decoder with bytes in memory; no sprite file is read, and "Sprites/s" is
// just the path handed along.
std::shared_ptr<Sprite> DecodeSprite(const std::string& json, std::string& error) {
    std::vector<uint8_t> bytes(json.begin(), json.end());
    return SpriteLoader::Decode("Sprites/s", bytes, error);
}

}  // namespace

TEST_F(RenderAssets, PngKeepsEveryPixelJpegDecodes) {
    std::string error;
    auto png = Texture::FromBytes(Save("t.png"), error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->width(), 4);
    EXPECT_EQ(png->height(), 2);
    EXPECT_EQ(png->pixels(), Pixels());
    EXPECT_EQ(png->GetPixel(1, 0), Color::FromRGBA8(0, 255, 0));
    // The columns run from 0 to 3, so x = 4 is the first one outside.
    EXPECT_EQ(png->GetPixel(4, 0), Color::Clear()) << "outside reads clear";

    auto jpg = Texture::FromBytes(Save("t.jpg", true), error);
    ASSERT_TRUE(jpg) << error;
    EXPECT_EQ(jpg->width(), 4);
    // JPEG is lossy, so only a threshold is checked, and on the plain white row, where
    // neighbouring colours disturb the value least.
    EXPECT_GT(jpg->GetPixel(0, 1).r, 0.9f) << "the white row";
}

TEST_F(RenderAssets, BadPicturesAndPixelCountsAreRefused) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* says;
    } cases[] = {{{}, "empty"}, {{'n', 'o', 'p', 'e', 0, 1, 2, 3}, "not a readable PNG or JPEG"}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Texture::FromBytes(c.bytes, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // 2x2 pixels need 16 bytes, so this buffer is one short. The next case has a matching byte
    // count (0) but no width.
    EXPECT_FALSE(Texture::FromPixels(2, 2, std::vector<uint8_t>(15)));
    EXPECT_FALSE(Texture::FromPixels(0, 1, {}));
    auto t = Texture::FromPixels(1, 1, {1, 2, 3, 4});
    ASSERT_TRUE(t);
    t->SetPixels(2, 1, {1, 2, 3});  // refused with an error; the pixels stay
    EXPECT_EQ(t->pixels(), (std::vector<uint8_t>{1, 2, 3, 4}));
}

// A PNG signature and an IHDR chunk claiming `width` x `height` RGBA pixels, with no pixel data:
// only a decoder that allocates before it checks pays for the claimed size.
std::vector<uint8_t> PngHeaderClaiming(uint32_t width, uint32_t height) {
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores numbers with the highest byte first: 60000 is 0xEA60 and goes in as 00 00 EA 60.
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});  // depth 8, RGBA, then a dummy CRC
    return b;
}

TEST_F(RenderAssets, AHugeClaimedSizeIsRefusedFromTheHeaderAtEveryEntryPoint) {
    const fs::path oldRoot = Resources::root();
    Resources::SetRoot(dir);
    Resources::ClearCache();
    const std::vector<uint8_t> bytes = PngHeaderClaiming(60000, 60000);
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // Resources::Load reads it.
    std::ofstream(dir / "Textures/huge.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const AssetLoaderInfo* loader = AssetLoaders::Find(Texture::kAssetType);
    ASSERT_TRUE(loader);

    struct Case {
        const char* entry;
        std::function<bool(std::string&)> load;  // true when a picture came back
    } cases[] = {
        {"Texture::FromBytes", [&](std::string& e) { return Texture::FromBytes(bytes, e) != nullptr; }},
        {"the registered loader (packaged and bundle textures)",
         [&](std::string& e) { return loader->decode("Textures/huge", bytes, e) != nullptr; }},
        {"Resources::Load",
         [&](std::string& e) { return Resources::Load<Texture>("Textures/huge", &e) != nullptr; }},
        {"ImageDecoder::Decode (downloaded images)",
         [&](std::string& e) {
             ImageData out;
             // Decode reports a problem as text and an empty string means success, the reverse of
             // the pointer results above.
             e = ImageDecoder::Decode(bytes, ImageLimits{}, out);
             return e.empty();
         }},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(c.load(error)) << c.entry;
        // Naming the claimed size shows the refusal came from the header that was read, not from
        // the absent pixel data.
        EXPECT_NE(error.find("60000x60000"), std::string::npos) << c.entry << ": " << error;
        EXPECT_NE(error.find("limit"), std::string::npos) << c.entry << ": " << error;
    }
    Resources::SetRoot(oldRoot);
}

// A JPEG's start and frame header claiming 272x272 (no zero byte on the way, as a text search for
// "<svg" stops at one), then an SVG of that size: a decoder that chose its format by the content would
// draw the SVG, at whatever size the SVG asks for.
std::vector<uint8_t> SvgBehindAJpegHeader() {
    // 272 is 0x0110, which has no zero byte in either half; a size below 256 would have one, and
    // this constructor would end the string there.
    std::string b("\xFF\xD8\xFF\xC0\x01\x11\x08\x01\x10\x01\x10");
    b += R"(<svg xmlns="http://www.w3.org/2000/svg" width="272" height="272">)"
         R"(<rect width="272" height="272" fill="red"/></svg>)";
    return {b.begin(), b.end()};
}

TEST_F(RenderAssets, OnlyThePngOrJpegDecoderReadsAPicture) {
    const std::vector<uint8_t> bytes = SvgBehindAJpegHeader();
    const auto header = ImageDecoder::ReadHeader(bytes);
    ASSERT_TRUE(header);
    // The header alone is acceptable, so the refusal below has to come from the decoding step.
    EXPECT_EQ(header->width, 272u);
    ImageData image;
    const std::string problem = ImageDecoder::Decode(bytes, {}, image);
    EXPECT_NE(problem.find("cannot be decoded"), std::string::npos) << problem;
    EXPECT_TRUE(image.empty());
    std::string error;
    EXPECT_FALSE(Texture::FromBytes(bytes, error));
    EXPECT_NE(error.find("cannot be decoded"), std::string::npos) << error;
}

TEST_F(RenderAssets, APngWithAChunkPastItsEndIsRefusedBeforeDecoding) {
    const std::vector<uint8_t> good = Save("t.png");
    // The chunk after IHDR (8 signature bytes, then 4 + 4 + 13 + 4) claims 100000 bytes.
    std::vector<uint8_t> overlong = good;
    // The signature takes 8 bytes and the whole IHDR chunk 25, so the next chunk's length field
    // starts at byte 33, the offset the error must name.
    const std::size_t second = 8 + 25;
    ASSERT_LT(second + 4, overlong.size());
    // The four length bytes become 0x000186A0: 65536 + 34304 + 160 = 100000.
    overlong[second] = 0;
    overlong[second + 1] = 0x01;
    overlong[second + 2] = 0x86;
    overlong[second + 3] = 0xA0;
    // IEND carries no data, so it is 12 bytes: length, type and CRC, 4 each.
    const std::vector<uint8_t> cut(good.begin(), good.end() - 12);  // without IEND
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* says;
    } cases[] = {
        {"overlong chunk", overlong, "at byte 33 claims 100000 bytes, more than the file holds"},
        {"no IEND", cut, "the PNG is truncated"},
    };
    for (const Case& c : cases) {
        ImageData image;
        const std::string problem = ImageDecoder::Decode(c.bytes, {}, image);
        EXPECT_NE(problem.find(c.says), std::string::npos) << c.what << ": " << problem;
        EXPECT_TRUE(image.empty()) << c.what;
        std::string error;
        EXPECT_FALSE(Texture::FromBytes(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(RenderAssets, LoadersAreRegisteredByTypeAndExtension) {
    const AssetLoaderInfo* tex = AssetLoaders::Find(Texture::kAssetType);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->extensions, (std::vector<std::string>{".png", ".jpg"}));
    const AssetLoaderInfo* spr = AssetLoaders::Find(Sprite::kAssetType);
    ASSERT_TRUE(spr);
    EXPECT_EQ(spr->extensions, (std::vector<std::string>{".sprite.json"}));
}

TEST_F(RenderAssets, SpriteFilesAreCheckedFieldByField) {
    auto tex = Texture::Solid(Color::White(), 64, 32);
    SpriteLoader::SetTextureResolver(
        [&](std::string_view path, std::string& error) -> std::shared_ptr<Texture> {
            if (path == "Textures/t") return tex;
            // This text leaves out the path, so the "Textures/missing" case passes only if the
            // loader adds the path to the message itself.
            error = "no such texture";
            return nullptr;
        });
    struct Case {
        const char* json;
        const char* error;  // null: loads
    } cases[] = {
        {R"({"texture": "Textures/t"})", nullptr},
        {R"({"texture": "Textures/t", "rect": [16, 0, 32, 16], "pivot": [0.5, 0], "pixelsPerUnit": 16})",
         nullptr},
        {R"({"texture": "Textures/missing"})", "Textures/missing"},
        {R"({"rect": [0, 0, 1, 1]})", "\"texture\""},
        {R"({"texture": "Textures/t", "rect": [40, 0, 32, 16]})", "not inside the 64x32"},
        {R"({"texture": "Textures/t", "rect": [0, 0, 0, 16]})", "not inside"},
        {R"({"texture": "Textures/t", "rect": [0, 0, 16]})", "\"rect\" must be an array of 4 numbers"},
        {R"({"texture": "Textures/t", "pivot": "middle"})", "\"pivot\""},
        {R"({"texture": "Textures/t", "pixelsPerUnit": 0})", "\"pixelsPerUnit\""},
        {R"({"texture": "Textures/t", "border": 2})", "unknown key \"border\""},
        {R"({"texture": )", "not a JSON object"},
        {"{\n  \"texture\": }", "not a JSON object: line 2, column 14: syntax error"},
        // Finite doubles beyond a float's range: they would become infinite pivots and sizes.
        {R"({"texture": "Textures/t", "pivot": [1e300, 0]})", "\"pivot\" must be an array of 2 numbers"},
        {R"({"texture": "Textures/t", "pixelsPerUnit": 1e300})", "\"pixelsPerUnit\""},
        {R"({"texture": "Textures/t", "pixelsPerUnit": 1e400})",
         "not a JSON object: line 1, column 44: number overflow parsing '1e400'"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto s = DecodeSprite(c.json, error);
        if (!c.error) {
            EXPECT_TRUE(s) << c.json << ": " << error;
        } else {
            EXPECT_FALSE(s) << c.json;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " said: " << error;
        }
    }
    std::string error;
    // Reuses the second row of the table by index, so that row must keep its place. Its 32x16 rect
    // at 16 pixels per unit gives 2x1 units.
    auto s = DecodeSprite(cases[1].json, error);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->size(), (Vector2{2, 1}));
    EXPECT_EQ(s->localRect(), (Rect{-1, 0, 2, 1})) << "pivot at the bottom centre";
    float u0, v0, u1, v1;
    s->UVs(u0, v0, u1, v1);
    // The rect spans x 16 to 48 of 64, giving 0.25 and 0.75. It covers the bottom 16 of 32 rows,
    // so v measured from the top runs from 0.5 to 1.
    EXPECT_FLOAT_EQ(u0, 0.25f);
    EXPECT_FLOAT_EQ(u1, 0.75f);
    EXPECT_FLOAT_EQ(v0, 0.5f) << "the rect counts from the bottom; SDL's v from the top";
    EXPECT_FLOAT_EQ(v1, 1.f);
}

TEST_F(RenderAssets, SpritesLoadTheirTextureFromTheResourcesByDefault) {
    Save("Textures/t.png");
    // The rect's y counts from the bottom, so y = 1 in a picture two rows high picks the top row.
    std::ofstream(dir / "Sprites/s.sprite.json") << R"({"texture": "Textures/t", "rect": [0, 1, 2, 1]})";
    const fs::path oldRoot = Resources::root();
    Resources::SetRoot(dir);
    std::string error;
    auto s = Resources::Load<Sprite>("Sprites/s", &error);
    // Restored before the first ASSERT, which would leave the function on failure and skip it.
    Resources::SetRoot(oldRoot);
    ASSERT_TRUE(s) << error;
    ASSERT_TRUE(s->texture());
    EXPECT_EQ(s->texture()->GetPixel(0, 0), Color::FromRGBA8(255, 0, 0)) << "the top row of the file";
    EXPECT_EQ(s->rect(), (Rect{0, 1, 2, 1}));
}

TEST_F(RenderAssets, AKeptPictureNeverUploadedHoldsOnlyItsFileAndComesBackWithItsPixels) {
    const fs::path oldRoot = Resources::root();
    Resources::SetRoot(dir);
    Resources::ClearCache();
    const std::vector<uint8_t> file = Save("Textures/kept.png");
    const bool atLoad = Texture::decodeAtLoad();
    Texture::SetDecodeAtLoad(true);
    // Held weakly so the test does not keep the texture in use; a shared pointer here would stop
    // UnloadUnusedAssets from treating it as unused.
    std::weak_ptr<Texture> first = Resources::Load<Texture>("Textures/kept");
    ASSERT_FALSE(first.expired());
    EXPECT_TRUE(first.lock()->holdsPixels()) << "decoding at load";
    Resources::UnloadUnusedAssets();
    ASSERT_EQ(Resources::keptCount(), 1u);
    EXPECT_EQ(Resources::keptBytes(), file.size()) << "only the file counts";
    auto again = Resources::Load<Texture>("Textures/kept");
    EXPECT_EQ(again, first.lock()) << "came back, not loaded again";
    // Coming back does not decode, even with decode-at-load on. This and the size check must
    // precede pixels(), which decodes on demand.
    EXPECT_FALSE(again->holdsPixels());
    EXPECT_EQ(again->memoryBytes(), file.size());
    EXPECT_EQ(again->pixels(), Pixels()) << "decoded again from the file";
    Texture::SetDecodeAtLoad(atLoad);
    Resources::SetRoot(oldRoot);
}
