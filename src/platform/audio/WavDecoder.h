#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace dino {

class AudioClip;

// WAV through SDL (PCM of any width, float, ADPCM, A-law, mu-law), converted to float, at most stereo,
// at the file's own rate. Truncated data is refused rather than played short.
class WavDecoder {
  public:
    // On failure returns null and sets `reason` (without the source's name).
    static std::shared_ptr<AudioClip> Decode(std::span<const std::uint8_t> bytes, const std::string& name,
                                             std::string& reason);
};

}  // namespace dino
