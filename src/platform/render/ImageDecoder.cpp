#include "platform/render/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <climits>
#include <cstring>

namespace dino {

namespace {

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint32_t BigEndian16(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 8) | p[1];
}

// Signature, then the first chunk, which must be IHDR: length 13, type, width, height.
std::optional<ImageDecoder::Header> ReadPngHeader(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 24 || std::memcmp(b.data(), kSignature, 8) != 0) return std::nullopt;
    if (std::memcmp(b.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    return ImageDecoder::Header{ImageDecoder::Format::Png, BigEndian32(&b[16]), BigEndian32(&b[20])};
}

// Every chunk whole, up to IEND. SDL_image hands libpng a short read as if it were data, so a chunk
// claiming more bytes than the file holds (an 857-byte file whose IDAT claims 2 GB) would have it
// inflate that much of nothing: over a minute, for an error in the end.
std::string PngChunkProblem(std::span<const std::uint8_t> b) {
    std::size_t pos = 8;
    while (pos + 12 <= b.size()) {
        const std::size_t length = BigEndian32(&b[pos]);
        std::string type(reinterpret_cast<const char*>(&b[pos + 4]), 4);
        for (char& c : type)
            if (!std::isalpha(static_cast<unsigned char>(c))) c = '?';
        if (length > b.size() - pos - 12)
            return "the PNG is damaged: its " + type + " chunk at byte " + std::to_string(pos) + " claims " +
                   std::to_string(length) + " bytes, more than the file holds";
        if (type == "IEND") return {};
        pos += 12 + length;
    }
    return "the PNG is truncated: it ends before its IEND chunk";
}

bool IsStartOfFrame(std::uint8_t marker) {
    // C4 (Huffman tables), C8 (reserved) and CC (arithmetic conditioning) share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the marker segments up to the first start-of-frame, which holds the height and the width.
std::optional<ImageDecoder::Header> ReadJpegHeader(std::span<const std::uint8_t> b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    std::size_t pos = 2;
    while (pos < b.size()) {
        if (b[pos] != 0xFF) return std::nullopt;
        while (pos < b.size() && b[pos] == 0xFF) ++pos;  // fill bytes
        if (pos >= b.size()) return std::nullopt;
        const std::uint8_t marker = b[pos++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length field
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image ends or scan starts first
        if (pos + 2 > b.size()) return std::nullopt;
        const std::size_t length = BigEndian16(&b[pos]);
        if (length < 2) return std::nullopt;
        if (IsStartOfFrame(marker)) {
            if (pos + 7 > b.size()) return std::nullopt;
            const std::uint32_t height = BigEndian16(&b[pos + 3]);
            const std::uint32_t width = BigEndian16(&b[pos + 5]);
            // A zero height is deferred to a later DNL marker, which we do not chase.
            if (height == 0 || width == 0) return std::nullopt;
            return ImageDecoder::Header{ImageDecoder::Format::Jpeg, width, height};
        }
        pos += length;
    }
    return std::nullopt;
}

std::string LimitProblem(const ImageDecoder::Header& h, const ImageLimits& limits) {
    const std::string size = std::to_string(h.width) + "x" + std::to_string(h.height);
    if (h.width == 0 || h.height == 0) return "the image claims an empty size " + size;
    if (h.width > static_cast<std::uint32_t>(limits.maxWidth) ||
        h.height > static_cast<std::uint32_t>(limits.maxHeight))
        return "the image is " + size + " pixels, beyond the size limit of " +
               std::to_string(limits.maxWidth) + "x" + std::to_string(limits.maxHeight);
    if (std::int64_t{h.width} * std::int64_t{h.height} > limits.maxPixels)
        return "the image is " + size + " pixels, beyond the limit of " + std::to_string(limits.maxPixels) +
               " pixels";
    return {};
}

// Copies a surface of any format into packed RGBA rows; one already in that format (most PNGs with
// alpha) is copied as it is, without a converted surface in between.
std::string CopyRgba(SDL_Surface* source, ImageData& out) {
    const bool direct = source->format->format == SDL_PIXELFORMAT_RGBA32;
    SDL_Surface* rgba = direct ? source : SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return std::string("the image cannot be converted to RGBA: ") + SDL_GetError();
    ImageData image;
    image.width = rgba->w;
    image.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    image.rgba.resize(row * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.rgba[row * static_cast<std::size_t>(y)],
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    if (!direct) SDL_FreeSurface(rgba);
    out = std::move(image);
    return {};
}

}  // namespace

std::optional<ImageDecoder::Header> ImageDecoder::ReadHeader(std::span<const std::uint8_t> bytes) {
    if (auto png = ReadPngHeader(bytes)) return png;
    return ReadJpegHeader(bytes);
}

std::string ImageDecoder::Check(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
    const auto header = ReadHeader(bytes);
    if (!header) return "the data is not a PNG or JPEG image";
    if (auto problem = LimitProblem(*header, limits); !problem.empty()) return problem;
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return "the image file is too large to decode";
    if (header->format == Format::Png) return PngChunkProblem(bytes);
    return {};
}

void ImageDecoder::PrepareThreads() {
    static const int started = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    (void)started;
}

std::string ImageDecoder::Decode(std::span<const std::uint8_t> bytes, const ImageLimits& limits,
                                 ImageData& out) {
    if (std::string problem = Check(bytes, limits); !problem.empty()) return problem;
    const auto header = ReadHeader(bytes);

    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return std::string("the image cannot be read: ") + SDL_GetError();
    // The format's own loader: IMG_LoadTyped_RW picks its loader by what it finds inside, so another
    // format (an SVG, at any size it likes) behind a PNG or JPEG header would be decoded as that.
    SDL_Surface* surface = header->format == Format::Png ? IMG_LoadPNG_RW(stream) : IMG_LoadJPG_RW(stream);
    SDL_RWclose(stream);
    if (!surface) return std::string("the image cannot be decoded: ") + IMG_GetError();
    std::string problem;
    if (static_cast<std::uint32_t>(surface->w) != header->width ||
        static_cast<std::uint32_t>(surface->h) != header->height) {
        problem = "the decoded image size differs from its header";
    } else {
        problem = CopyRgba(surface, out);
    }
    SDL_FreeSurface(surface);
    return problem;
}

}  // namespace dino
