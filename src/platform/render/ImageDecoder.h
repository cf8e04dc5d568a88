#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/render/ImageData.h"

namespace dino {

// PNG and JPEG only. The size is read from the file's header and checked against the limits before
// any pixel is decoded, so a small file that claims a huge picture costs nothing.
class ImageDecoder {
  public:
    enum class Format { Png, Jpeg };
    struct Header {
        Format format = Format::Png;
        std::uint32_t width = 0;  // as claimed by the file, not yet checked against any limit
        std::uint32_t height = 0;
    };

    // std::nullopt when the bytes are neither a PNG nor a JPEG with a readable size.
    static std::optional<Header> ReadHeader(std::span<const std::uint8_t> bytes);
    // What is wrong with the bytes as a picture within `limits` short of decoding it (the header, the
    // claimed size, a PNG's chunk lengths), or an empty string. Cheap: no pixel is touched.
    static std::string Check(std::span<const std::uint8_t> bytes, const ImageLimits& limits);
    // Fills `out` and returns an empty string, or returns what is wrong and leaves `out` alone.
    // Safe on any thread once PrepareThreads has run.
    static std::string Decode(std::span<const std::uint8_t> bytes, const ImageLimits& limits, ImageData& out);
    // Starts SDL_image's PNG and JPEG loaders; call on the main thread before decoding on others, as
    // their first start is not safe to race.
    static void PrepareThreads();
};

}  // namespace dino
