#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"

namespace dino {

// Decoded sound: interleaved float PCM in [-1, 1] at the clip's own rate (the mixer resamples). Float
// rather than 16-bit costs twice the memory and mixes about 1.5 times faster (no conversion per read).
// Clips are immutable once made and shared between the sources that play them. Resources and bundles
// load them from "<path>.ogg" or "<path>.wav", named after the file.
class AudioClip : public Asset {
  public:
    static constexpr const char* kAssetType = "AudioClip";

    // `samples` holds frames * channels values; channels is 1 or 2.
    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);

    // Decodes a whole WAV or Ogg Vorbis file held in memory (the format is told by its first bytes).
    // On failure returns null and sets `error` to a message that names `source` (the file or bundle
    // entry the bytes came from; `name` when empty).
    static std::shared_ptr<AudioClip> Decode(std::span<const std::uint8_t> bytes, std::string name,
                                             std::string& error, std::string_view source = {});
    // Reads and decodes a file; the clip is named after the file without folder and extension.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, std::string& error);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Frames (samples per channel).
    std::int64_t samples() const { return frames_; }
    // Seconds.
    double length() const { return static_cast<double>(frames_) / frequency_; }
    // Interleaved, samples() * channels() values.
    const float* data() const { return pcm_.data(); }
    size_t memoryBytes() const override { return pcm_.size() * sizeof(float); }

  private:
    std::string name_;
    int channels_;
    int frequency_;
    std::int64_t frames_;
    std::vector<float> pcm_;
};

}  // namespace dino
