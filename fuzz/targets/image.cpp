// Pictures: the header read, the decoder under a download's limits, and the texture load path with
// its own limit.
#include <string>
#include <vector>

#include "../FuzzHost.h"
#include "platform/log/Log.h"
#include "platform/render/ImageDecoder.h"
#include "platform/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dino::fuzz::Host();
    const auto bytes = dino::fuzz::Bytes(data, size);
    dino::ImageDecoder::ReadHeader(bytes);
    dino::ImageData image;
    if (const std::string problem = dino::ImageDecoder::Decode(bytes, dino::ImageLimits{}, image);
        !problem.empty())
        dino::Log::Warning(problem);
    // Small limits too, so a picture just past them is refused as cheaply as a huge one.
    dino::ImageData small;
    dino::ImageDecoder::Decode(bytes, {.maxWidth = 64, .maxHeight = 64, .maxPixels = 1024}, small);
    std::string error;
    if (!dino::Texture::FromBytes(std::vector<std::uint8_t>(data, data + size), error))
        dino::Log::Warning(error);
    return 0;
}
