#pragma once

#include <cstdint>
#include <vector>

namespace dino::test {

struct Decoded {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;  // empty when the data is not readable Ogg Vorbis
};

// Decodes with stb_vorbis, the decoder the game itself uses.
Decoded DecodeOgg(const std::vector<std::uint8_t>& bytes);

}  // namespace dino::test
