#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace dino {

class AudioClip;

// Ogg Vorbis through stb_vorbis, at most stereo (more channels are mixed down), at the stream's rate.
class VorbisDecoder {
  public:
    // On failure returns null and sets `reason` (without the source's name).
    static std::shared_ptr<AudioClip> Decode(std::span<const std::uint8_t> bytes, const std::string& name,
                                             std::string& reason);
};

}  // namespace dino
