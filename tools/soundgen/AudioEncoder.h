#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace dino::soundgen {

enum class AudioFormat { Ogg, Wav };

// Mono float samples in [-1, 1] to a file image. Both encodings are pure functions of their input:
// the Ogg stream has a fixed serial number and fixed encoder settings, so a recipe always gives the
// same bytes.
class AudioEncoder {
  public:
    static constexpr std::uint32_t kOggSerial = 0x44696E6F;  // "Dino"
    static constexpr float kVorbisQuality = 0.3f;            // about 45 kbit/s for mono 22.05 kHz

    static std::vector<std::uint8_t> Encode(AudioFormat format, std::span<const float> samples, int rate);
    static std::vector<std::uint8_t> OggVorbis(std::span<const float> samples, int rate);
    static std::vector<std::uint8_t> Wav16(std::span<const float> samples, int rate);
    static const char* Extension(AudioFormat format) { return format == AudioFormat::Ogg ? ".ogg" : ".wav"; }
};

}  // namespace dino::soundgen
