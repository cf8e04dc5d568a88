#pragma once
#include <cstdint>
#include <vector>

namespace dino {

// A decoded picture, tightly packed rows top to bottom, four bytes per pixel in R, G, B, A order.
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width == 0 || height == 0; }
};

// What an image may claim before it is decoded. The pixel cap bounds memory (4 bytes a pixel).
struct ImageLimits {
    int maxWidth = 4096;
    int maxHeight = 4096;
    std::int64_t maxPixels = 4096LL * 4096LL;
};

}  // namespace dino
