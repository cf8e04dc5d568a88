#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace dino {

class AudioClip;

// Ogg Vorbis through libvorbisfile, at most stereo (more channels are mixed down), at the stream's rate.
// Damaged files (bad pages, oversized headers, absurd lengths) are refused before anything is allocated
// from the sizes they claim.
class VorbisDecoder {
  public:
    // Longest clip decoded whole (10 minutes): music loops are a few minutes, so more is damage.
    static constexpr int kMaxSeconds = 600;

    // On failure returns null and sets `reason` (without the source's name).
    static std::shared_ptr<AudioClip> Decode(std::span<const std::uint8_t> bytes, const std::string& name,
                                             std::string& reason);
};

}  // namespace dino
