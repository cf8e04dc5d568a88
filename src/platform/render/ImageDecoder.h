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
    // Fills `out` and returns an empty string, or returns what is wrong and leaves `out` alone.
    static std::string Decode(std::span<const std::uint8_t> bytes, const ImageLimits& limits, ImageData& out);
};

}  // namespace dino
