#include "OggDecode.h"

#include <cstdlib>

// The one translation unit of the test program that compiles stb_vorbis (the header is the library).
#include <stb/stb_vorbis.h>

namespace dino::test {

Decoded DecodeOgg(const std::vector<std::uint8_t>& bytes) {
    Decoded d;
    short* pcm = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &d.channels, &d.rate, &pcm);
    if (frames < 0 || pcm == nullptr) return Decoded{};
    d.samples.reserve(static_cast<std::size_t>(frames) * d.channels);
    for (int i = 0; i < frames * d.channels; ++i) d.samples.push_back(pcm[i] / 32768.0f);
    std::free(pcm);
    return d;
}

}  // namespace dino::test
