/*
 * Tests picture downloads from the server to decoded RGBA pixels. SDL generates small pictures
 * into a served folder, ImageRequest fetches them, and the result is compared by pixel or by error
 * text. Hand-built PNG and JPEG headers claim sizes without carrying the pixels, which tests the
 * limits and the header reader cheaply. The decoder is a setting shared by all image requests, so
 * the test that replaces it must put the default back.
 */
#include "platform/net/ImageRequest.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "NetTestSupport.h"
#include "platform/render/ImageDecoder.h"
#include "support/TestWebServer.h"

namespace dino::test {
namespace {

using ::testing::HasSubstr;

// Pixel (x, y) of the generated pictures; every channel differs so a swapped channel shows.
std::array<std::uint8_t, 4> PatternPixel(int x, int y) {
    // The 5x4 picture stays within a byte: pixel (4, 3) is 170, 200, 80, 105. In the 64x64 picture
    // the casts wrap, for example 40 * 10 + 10 = 410 becomes 154, which does not matter because
    // its pixels are not compared.
    return {static_cast<std::uint8_t>(40 * x + 10), static_cast<std::uint8_t>(60 * y + 20),
            static_cast<std::uint8_t>(200 - 30 * x), static_cast<std::uint8_t>(255 - 50 * y)};
}

// Saves a width x height picture as PNG (the pattern) or JPEG (one flat colour, as JPEG is lossy).
void SaveImage(const std::filesystem::path& file, int width, int height, bool jpeg) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // ASSERT returns from this helper only, which is why it returns void. SetUp carries on, and
    // gtest then skips the test body.
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows may be padded, so a row starts at y * pitch bytes rather than y * width * 4.
            // RGBA32 means the byte order R, G, B, A on any machine, so the array can be copied as
            // it is.
            auto* p = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            const auto c = jpeg ? std::array<std::uint8_t, 4>{200, 80, 40, 255} : PatternPixel(x, y);
            std::copy(c.begin(), c.end(), p);
        }
    }
    const int result =
        jpeg ? IMG_SaveJPG(surface, file.string().c_str(), 95) : IMG_SavePNG(surface, file.string().c_str());
    // Freed before the check, because a failing ASSERT would return and leak the surface.
    SDL_FreeSurface(surface);
    ASSERT_EQ(result, 0) << IMG_GetError();
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Most significant byte first, as both formats store their sizes: BigEndian(300, 4) gives 00 00 01
// 2C. Higher bytes are dropped, so with two bytes the value must stay below 65536.
std::string BigEndian(std::uint32_t v, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out;
}

// A PNG signature and IHDR claiming a huge picture, followed by junk: tiny on the wire.
std::string PngBomb(std::uint32_t width, std::uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // 13 is the length of the IHDR data: four bytes each for width and height, and the five that
    // follow.
    png += BigEndian(13, 4) + "IHDR" + BigEndian(width, 4) + BigEndian(height, 4);
    // The length is passed explicitly because a C string would end at the first zero. The filler
    // stands where the checksum and the next chunk belong, so the next chunk length reads as
    // 0x55555555, far more than the bytes present.
    png += std::string("\x08\x06\x00\x00\x00", 5) + std::string(200, '\x55');
    return png;
}

// SOI, an APP0 segment to walk past, then a baseline SOF0 with the claimed size.
std::string JpegBomb(std::uint32_t width, std::uint32_t height) {
    std::string jpg("\xFF\xD8", 2);
    // The segment length counts its own two bytes: 2 + 14 = 16. A reader that skips by it lands
    // exactly on the next marker.
    jpg +=
        std::string("\xFF\xE0", 2) + BigEndian(16, 2) + std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14);
    // JPEG puts the height before the width, the reverse of PNG. The length of 17 covers more than
    // is written here; the filler makes up the rest.
    jpg +=
        std::string("\xFF\xC0", 2) + BigEndian(17, 2) + "\x08" + BigEndian(height, 2) + BigEndian(width, 2);
    jpg += std::string(200, '\x33');
    return jpg;
}

class ImageRequestTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SaveImage(files_.path() / "pattern.png", 5, 4, false);
        SaveImage(files_.path() / "flat.jpg", 16, 8, true);
        SaveImage(files_.path() / "square.png", 64, 64, false);
        server_.Start();
    }
    void TearDown() override { server_.Stop(); }

    // Checks only that the request ended, not that it succeeded, so the tests of bad pictures can
    // use it too.
    std::shared_ptr<ImageRequest> Fetch(const std::string& name, ImageLimits limits = {}) {
        auto request = ImageRequest::Get(server_.Url(name), {}, limits);
        EXPECT_TRUE(PollUntilDone(*request));
        return request;
    }

    TempFolder files_;
    TestWebServer server_{files_.path()};
};

TEST_F(ImageRequestTest, DecodesPngToExactRgbaPixels) {
    auto request = Fetch("pattern.png");
    ASSERT_EQ(request->error(), "");
    const ImageData& image = request->image();
    ASSERT_EQ(image.width, 5);
    ASSERT_EQ(image.height, 4);
    // 5 * 4 pixels of 4 bytes make 80 bytes with no row padding. Pixel (2, 1) therefore starts at
    // (1 * 5 + 2) * 4 = 28.
    ASSERT_EQ(image.rgba.size(), 5u * 4u * 4u);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            const auto expected = PatternPixel(x, y);
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(image.rgba[(y * 5 + x) * 4 + c], expected[c])
                    << "pixel " << x << "," << y << " channel " << c;
        }
    }
}

TEST_F(ImageRequestTest, DecodesJpegToOpaqueRgba) {
    auto request = Fetch("flat.jpg");
    ASSERT_EQ(request->error(), "");
    const ImageData& image = request->image();
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 8);
    ASSERT_EQ(image.rgba.size(), 16u * 8u * 4u);
    // One pixel, (7, 3), is sampled with a tolerance of 6, since JPEG may shift even a flat
    // colour. The file holds no alpha, so the decoder has to supply the 255.
    const std::array<int, 4> expected = {200, 80, 40, 255};
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(image.rgba[(3 * 16 + 7) * 4 + c], expected[c], 6) << "channel " << c;
}

struct BadImageCase {
    std::string name;     // file served
    std::string content;  // empty: keep the generated picture of that name
    ImageLimits limits;
    std::string problem;
};

class ImageRequestBadTest : public ImageRequestTest, public ::testing::WithParamInterface<BadImageCase> {};

TEST_P(ImageRequestBadTest, RefusesWithAReason) {
    const BadImageCase& c = GetParam();
    if (!c.content.empty()) files_.Write(c.name, c.content);
    auto request = Fetch(c.name, c.limits);
    EXPECT_THAT(request->error(), HasSubstr(c.problem));
    // The message must name the address as well as the problem, so a log line is enough to find
    // the picture.
    EXPECT_THAT(request->error(), HasSubstr(server_.Url(c.name)));
    EXPECT_TRUE(request->image().empty());
}

// A 100000x100000 picture would need 40 GB as RGBA, so it has to be refused from its header. The
// 8x8 one passes the size check and fails on its chunks. 5000x1 has few pixels but is too wide,
// while 64x64 = 4096 pixels breaks a limit of 1000 although both sides fit. "empty.jpg" holds one
// zero byte, because empty content would mean keeping a generated file. Cases are numbered by
// gtest, so a file name may appear twice.
INSTANTIATE_TEST_SUITE_P(
    Bodies, ImageRequestBadTest,
    ::testing::Values(
        BadImageCase{"text.png", "this is not a picture", {}, "not a PNG or JPEG image"},
        BadImageCase{"empty.jpg", std::string(1, '\0'), {}, "not a PNG or JPEG image"},
        BadImageCase{"gif.png", "GIF89a\x01\x00\x01\x00", {}, "not a PNG or JPEG image"},
        BadImageCase{"broken.png", PngBomb(8, 8), {}, "the PNG is damaged"},
        BadImageCase{"bomb.png", PngBomb(100000, 100000), {}, "beyond the size limit of 4096x4096"},
        BadImageCase{"bomb.jpg", JpegBomb(60000, 60000), {}, "beyond the size limit of 4096x4096"},
        BadImageCase{"wide.png", PngBomb(5000, 1), {}, "5000x1 pixels, beyond the size limit"},
        BadImageCase{"zero.png", PngBomb(0, 10), {}, "empty size"},
        BadImageCase{
            "square.png", "", {.maxWidth = 32, .maxHeight = 4096}, "64x64 pixels, beyond the size limit"},
        BadImageCase{"square.png", "", {.maxPixels = 1000}, "beyond the limit of 1000 pixels"}));

TEST_F(ImageRequestTest, GarbageBodyIsAnError) {
    server_.SetGarbageBody(true);
    auto request = Fetch("pattern.png");
    EXPECT_THAT(request->error(), HasSubstr("not a PNG or JPEG image"));
}

TEST_F(ImageRequestTest, CutFileIsAnError) {
    const std::string whole = ReadAll(files_.path() / "square.png");
    // Half the file still has its signature and header, so the claimed size is readable and within
    // the limits; the missing data has to be noticed separately.
    files_.Write("cut.png", whole.substr(0, whole.size() / 2));
    auto request = Fetch("cut.png");
    // Refused from its chunk lengths, before the decoder sees a byte.
    EXPECT_THAT(request->error(), HasSubstr("the PNG is damaged"));
    EXPECT_TRUE(request->image().empty());
}

TEST_F(ImageRequestTest, PluggedDecoderReplacesTheDefault) {
    std::size_t seenBytes = 0;
    ImageRequest::SetDecoder([&](std::span<const std::uint8_t> body, const ImageLimits&, ImageData& out) {
        seenBytes = body.size();
        out = ImageData{1, 1, {1, 2, 3, 4}};
        return std::string();
    });
    auto plugged = Fetch("pattern.png");
    // Null brings the default decoder back. This comes before the checks and before seenBytes goes
    // out of scope, because the plugged lambda refers to that variable.
    ImageRequest::SetDecoder(nullptr);
    auto restored = Fetch("pattern.png");

    EXPECT_EQ(seenBytes, plugged->bytes().size());
    EXPECT_EQ(plugged->image().rgba, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(restored->image().width, 5);
}

TEST(ImageDecoderHeader, ReadsTheClaimedSizeOfPngAndJpeg) {
    const std::string png = PngBomb(300, 7);
    const std::string jpg = JpegBomb(1024, 512);
    // The span only views the string, so the string must outlive it. Those in the loop below live
    // in the initializer list until the loop ends.
    auto span = [](const std::string& s) {
        return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    };
    const auto pngHeader = ImageDecoder::ReadHeader(span(png));
    ASSERT_TRUE(pngHeader);
    EXPECT_EQ(pngHeader->format, ImageDecoder::Format::Png);
    EXPECT_EQ(pngHeader->width, 300u);
    EXPECT_EQ(pngHeader->height, 7u);
    const auto jpgHeader = ImageDecoder::ReadHeader(span(jpg));
    ASSERT_TRUE(jpgHeader);
    EXPECT_EQ(jpgHeader->format, ImageDecoder::Format::Jpeg);
    EXPECT_EQ(jpgHeader->width, 1024u);
    EXPECT_EQ(jpgHeader->height, 512u);
    // Each input stops short of a full size. 20 PNG bytes are signature 8, length 4, "IHDR" 4 and
    // width 4, with no height. 24 JPEG bytes are 2 + 18 for the first two segments, then the SOF0
    // marker and its length. The last one starts the scan data with no frame header before it.
    for (const std::string& bad :
         {std::string(), png.substr(0, 20), jpg.substr(0, 24), std::string("\xFF\xD8\xFF\xDA", 4)})
        EXPECT_FALSE(ImageDecoder::ReadHeader(span(bad))) << "bytes: " << bad.size();
}

}  // namespace
}  // namespace dino::test
