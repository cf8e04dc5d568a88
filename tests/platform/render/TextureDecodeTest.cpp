/*
 * Checks how textures made from PNG bytes are decoded and where their pixels live. The helpers
 * write generated pictures to temporary files and read the bytes back; the tests hand these to
 * Texture::DecodeInBackground and compare the result with Texture::FromBytes. A static setting
 * decides between decoding at load on worker threads and decoding at first use, and most behaviour
 * is checked in both modes. The TextureUpload tests draw with an offscreen renderer and follow the
 * memory held as file bytes, decoded pixels and GPU copy.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "RenderFixtures.h"
#include "platform/log/Log.h"
#include "platform/render/ImageDecodeQueue.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"

using namespace dino;

namespace {

// A w x h picture with colour ramps, a clear border and a clear hole, as PNG bytes.
std::vector<uint8_t> Png(int w, int h, int seed) {
    // The casts to size_t here and in the indexing below keep the products from being computed in
    // int.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // The border is two pixels wide at the left, top and right; the bottom row has none.
            // At 16 x 16 the hole covers columns 6 and 7 from row 6 down. A 1 x 1 picture is
            // wholly clear.
            const bool clear = x < 2 || y < 2 || x >= w - 2 || (x > w / 3 && x < w / 2 && y > h / 3);
            p[0] = static_cast<uint8_t>(x * 7 + seed);
            p[1] = static_cast<uint8_t>(y * 5 + seed * 3);
            p[2] = static_cast<uint8_t>((x ^ y) + seed);
            // Outside the clear parts alpha runs from 128 to 255, so the pictures hold
            // half-transparent pixels too. Clear pixels keep their colour values in the array.
            p[3] = clear ? 0 : static_cast<uint8_t>(128 + (x + y) % 128);
        }
    // The surface uses the memory of px without copying it, so px must outlive it; freeing the
    // surface leaves px alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    // Named by the process too: CTest runs each test of this file in a process of its own, at once.
    const std::string path = testing::TempDir() + "dino_texture_decode_" + std::to_string(::getpid()) + "_" +
                             std::to_string(seed) + ".png";
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::vector<uint8_t> bytes;
    // c is an int so that a byte of 255 is not taken for EOF. If the file did not open, the loop
    // ends at once and the result is empty.
    for (int c; f && (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<uint8_t>(c));
    if (f) std::fclose(f);
    std::remove(path.c_str());
    return bytes;
}

// A w x h picture of one opaque colour, as PNG bytes.
std::vector<uint8_t> OpaquePng(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    // Every pixel becomes 20, 60, 100, 255: channel i % 4 gives 40 * 0 + 20, 40 * 1 + 20 and 40 *
    // 2 + 20, and the fourth is alpha.
    for (size_t i = 0; i < px.size(); ++i) px[i] = i % 4 == 3 ? 255 : static_cast<uint8_t>(40 * (i % 4) + 20);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    // There is no seed in this name, so calls within one process share the path. That works
    // because each call removes the file before it returns.
    const std::string path =
        testing::TempDir() + "dino_texture_opaque_" + std::to_string(::getpid()) + ".png";
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::vector<uint8_t> bytes;
    for (int c; f && (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<uint8_t>(c));
    if (f) std::fclose(f);
    std::remove(path.c_str());
    return bytes;
}

// Uses EXPECT because ASSERT cannot return from a function with a result. A refused picture
// therefore comes back as null, with the reason already reported.
std::shared_ptr<Texture> InBackground(std::vector<uint8_t> bytes) {
    std::string error;
    auto t = Texture::DecodeInBackground(std::move(bytes), error);
    EXPECT_TRUE(t) << error;
    return t;
}

// Sets whether pictures are decoded at load for one scope.
class DecodeAtLoad {
  public:
    // The old setting is saved before the new one is written, and the destructor puts it back even
    // when a failed ASSERT leaves the test early.
    explicit DecodeAtLoad(bool atLoad) : before_(Texture::decodeAtLoad()) {
        Texture::SetDecodeAtLoad(atLoad);
    }
    ~DecodeAtLoad() { Texture::SetDecodeAtLoad(before_); }

  private:
    bool before_;
};

// Collects the messages logged at error level while it lives. The listener holds this, so the
// object must stay where it was built until the destructor removes the listener.
class Errors {
  public:
    Errors() {
        id_ = Log::AddListener([this](const LogEntry& e) {
            if (e.level == LogLevel::Error) messages.push_back(e.message);
        });
    }
    ~Errors() { Log::RemoveListener(id_); }
    std::vector<std::string> messages;

  private:
    int id_;
};

}  // namespace

TEST(TextureDecode, PicturesDecodedTogetherOnTheWorkersHaveTheSamePixelsAsOneByOne) {
    struct Case {
        int w, h;
    } sizes[] = {{1, 1}, {4, 2}, {37, 23}, {256, 256}, {640, 96}};
    std::vector<std::vector<uint8_t>> files;
    // Four rounds of five sizes make 20 files. The running count is the seed, so no two get the
    // same one and pixels handed to the wrong texture would show, at least in the larger sizes.
    for (int round = 0; round < 4; ++round)
        for (const Case& c : sizes) files.push_back(Png(c.w, c.h, static_cast<int>(files.size())));
    std::vector<std::shared_ptr<Texture>> textures;
    for (const auto& f : files) textures.push_back(InBackground(f));  // all posted before any is read
    ASSERT_GE(ImageDecodeQueue::workerCount(), 1u);
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        std::string error;
        // Decoded directly on this thread as the reference for the picture from the workers.
        auto direct = Texture::FromBytes(files[i], error);
        ASSERT_TRUE(direct) << error;
        EXPECT_EQ(textures[i]->width(), direct->width()) << "known from the header at once";
        EXPECT_EQ(textures[i]->height(), direct->height());
        EXPECT_EQ(textures[i]->pixels(), direct->pixels());
    }
}

TEST(TextureDecode, ADamagedStreamBehindAGoodHeaderIsLoggedAndReadsClear) {
    std::vector<uint8_t> bytes = Png(64, 64, 9);
    // Scramble the pixel data inside the IDAT chunk; its length, and so the chunk walk, stay right.
    const size_t idat = std::string(bytes.begin(), bytes.end()).find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // Skips the four letters of the chunk type and the first four data bytes, then flips bits in
    // the next 32. XOR with a value other than zero changes every byte it touches.
    for (size_t i = idat + 8; i < idat + 40; ++i) bytes[i] ^= 0x5A;
    for (bool atLoad : {true, false}) {
        SCOPED_TRACE(atLoad ? "decoded at load" : "decoded at first use");
        DecodeAtLoad mode(atLoad);
        Errors errors;
        auto t = InBackground(bytes);
        ASSERT_TRUE(t) << "the checks before decoding pass";
        // Set before the first read of the pixels, since the message expected below has to name
        // this path even when the decoding was started at load.
        t->setPath("Textures/damaged");
        EXPECT_EQ(t->width(), 64);
        // A failed decode still gives a buffer of full size, 64 * 64 * 4 zero bytes, so readers
        // can index it as usual.
        EXPECT_EQ(t->pixels(), std::vector<uint8_t>(64 * 64 * 4, 0));
        ASSERT_EQ(errors.messages.size(), 1u);
        EXPECT_NE(errors.messages[0].find("Textures/damaged"), std::string::npos) << errors.messages[0];
        EXPECT_EQ(t->GetPixel(10, 10), Color::Clear());
        EXPECT_EQ(errors.messages.size(), 1u) << "logged once";
    }
}

// Whether a picture needs blending is learnt from its pixels however they are decoded: on a worker
// at load, or on the thread that first needs them.
TEST(TextureDecode, OpacityIsFoundWhicheverWayThePictureIsDecoded) {
    for (const bool atLoad : {true, false}) {
        DecodeAtLoad mode(atLoad);
        auto solid = InBackground(OpaquePng(8, 8));
        auto holed = InBackground(Png(16, 16, 3));
        ASSERT_TRUE(solid && holed);
        // Reading the pixels forces the decoding in either mode, so the flags asked for below come
        // from real pixels.
        solid->pixels();
        holed->pixels();
        EXPECT_TRUE(solid->opaque()) << (atLoad ? "decoded at load" : "decoded at first use");
        EXPECT_TRUE(solid->flatColour().has_value());
        EXPECT_FALSE(holed->opaque()) << (atLoad ? "decoded at load" : "decoded at first use");
    }
}

TEST(TextureDecode, RefusedBeforeDecodingAsFromBytesRefuses) {
    const std::vector<uint8_t> good = Png(8, 8, 3);
    // An IEND chunk has no data: 4 bytes of length, 4 of type and 4 of checksum make the 12 cut
    // off.
    const std::vector<uint8_t> cut(good.begin(), good.end() - 12);  // without IEND
    for (const auto& bytes :
         {std::vector<uint8_t>{}, std::vector<uint8_t>{'n', 'o', 'p', 'e', 0, 1, 2, 3}, cut}) {
        std::string now, later;
        EXPECT_FALSE(Texture::FromBytes(bytes, now));
        EXPECT_FALSE(Texture::DecodeInBackground(bytes, later));
        // Both ways in must refuse with the same text, so a caller sees no difference in the
        // reason.
        EXPECT_EQ(later, now);
    }
}

namespace {

class TextureUpload : public test::RenderTest {
  protected:
    TextureUpload() : RenderTest(RenderBackend::Offscreen) {}
    // Draws one frame with a sprite of `texture` in the middle of the screen.
    void Draw(std::shared_ptr<Texture> texture) {
        // Each call adds another camera and picture and leaves the earlier ones in the scene, so a
        // second Draw also draws the first texture again.
        MakeCamera();
        auto* o = SceneObject::Create("Picture");
        o->AddComponent<SpriteRenderer>()->sprite = std::make_shared<Sprite>(std::move(texture));
        engine.Frame(0.02f);
    }
    std::vector<uint8_t> Frame() {
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        std::string error;
        EXPECT_TRUE(render->device()->ReadPixels(px, w, h, error)) << error;
        return px;
    }
};

}  // namespace

TEST_F(TextureUpload, AFilesPixelsAreLetGoOnceOnTheGpuAndDecodedAgainForAReader) {
    // The backend in use can differ from the one the fixture asked for, so it is checked here
    // before anything depends on a GPU.
    if (render->backend() != RenderBackend::Offscreen) GTEST_SKIP() << "no offscreen renderer here";
    const std::vector<uint8_t> file = Png(120, 80, 5);
    auto t = InBackground(file);
    auto made = Texture::FromPixels(2, 2, std::vector<uint8_t>(16, 200));
    std::string error;
    // Copied within this one expression, because the texture is a temporary and is gone at its
    // end.
    const std::vector<uint8_t> expected = Texture::FromBytes(file, error)->pixels();
    Draw(t);
    Draw(made);
    EXPECT_FALSE(t->holdsPixels()) << "only the file and the GPU copy are left";
    EXPECT_TRUE(made->holdsPixels()) << "pixels made in code have no file to come back from";
    // Allows the file plus a single decoded copy of 120 * 80 * 4 = 38400 bytes. A copy in memory
    // beside the one on the GPU would go over it.
    EXPECT_LT(t->memoryBytes(), expected.size() + file.size() + 1);
    EXPECT_EQ(t->pixels(), expected) << "a reader gets them decoded again";
    EXPECT_TRUE(t->holdsPixels()) << "and they stay for the next read";
}

TEST_F(TextureUpload, APictureDecodedAtFirstUseHoldsOnlyItsFileTillThenAndDrawsAsOneDecodedAtLoad) {
    if (render->backend() != RenderBackend::Offscreen) GTEST_SKIP() << "no offscreen renderer here";
    const std::vector<uint8_t> file = Png(120, 80, 6);
    std::string error;
    const std::vector<uint8_t> expected = Texture::FromBytes(file, error)->pixels();
    // Both modes share this camera and sprite object, so the two frames can differ only through
    // the texture.
    MakeCamera();
    auto* picture = SceneObject::Create("Picture")->AddComponent<SpriteRenderer>();
    std::vector<uint8_t> frames[2];
    for (bool atLoad : {true, false}) {
        SCOPED_TRACE(atLoad ? "decoded at load" : "decoded at first use");
        DecodeAtLoad mode(atLoad);
        auto t = InBackground(file);
        EXPECT_EQ(t->width(), 120) << "known from the header at once";
        if (!atLoad) {
            EXPECT_FALSE(t->holdsPixels()) << "nothing decoded before it is used";
            EXPECT_EQ(t->memoryBytes(), file.size());
        }
        picture->sprite = std::make_shared<Sprite>(t);
        engine.Frame(0.02f);
        // The bool is the index: decoded at load goes to 1, decoded at first use to 0.
        frames[atLoad] = Frame();
        EXPECT_FALSE(t->holdsPixels()) << "only the file and the GPU copy are left";
        EXPECT_EQ(t->pixels(), expected);
    }
    ASSERT_FALSE(frames[0].empty());
    EXPECT_EQ(frames[0], frames[1]) << "the same picture on the screen";
    // Two blank frames would also be equal, so a frame without the picture is drawn and must
    // differ from them.
    picture->sprite = nullptr;
    engine.Frame(0.02f);
    EXPECT_NE(Frame(), frames[0]) << "the picture shows in the frames compared";
}

TEST_F(TextureUpload, AGpuCopyNotBoundSinceTheLastSweepIsFreedAndMadeAgainWhenNextDrawn) {
    if (render->backend() != RenderBackend::Offscreen) GTEST_SKIP() << "no offscreen renderer here";
    const std::vector<uint8_t> file = Png(96, 64, 7);
    DecodeAtLoad mode(false);
    auto t = InBackground(file);
    Draw(t);
    const std::vector<uint8_t> first = Frame();
    // The file plus 96 * 64 * 4 = 24576 bytes on the GPU; the decoded pixels in memory are not
    // counted, as they are let go after the upload.
    const size_t onGpu = file.size() + 96 * 64 * 4;
    EXPECT_EQ(t->memoryBytes(), onGpu);
    Texture::ReleaseGpuCopiesNotBoundSinceLastCall();
    EXPECT_EQ(t->memoryBytes(), onGpu) << "bound since the last sweep: kept";
    // No frame runs between the two sweeps, so nothing has bound the texture since the first one.
    Texture::ReleaseGpuCopiesNotBoundSinceLastCall();
    EXPECT_EQ(t->memoryBytes(), file.size()) << "not bound since: freed, the file stays";
    engine.Frame(0.02f);
    EXPECT_EQ(t->memoryBytes(), onGpu) << "made again when drawn";
    EXPECT_EQ(Frame(), first);
}
