#pragma once
#include <memory>
#include <span>
#include <string_view>

namespace dino {

// Where the mix goes: interleaved stereo float frames in [-1, 1] at the device's rate. Submitting never
// blocks; a device that plays in real time keeps its own small lead and may pad or drop to hold it.
class AudioDevice {
  public:
    static constexpr int kChannels = 2;
    static constexpr int kDefaultFrequency = 48000;

    virtual ~AudioDevice() = default;

    virtual int frequency() const = 0;
    virtual std::string_view name() const = 0;
    // frames * kChannels floats.
    virtual void Submit(std::span<const float> stereo) = 0;

    // The sound card through SDL, or the silent device when `headless`, when the environment variable
    // DINO_AUDIO is "silent", or when no device opens (one warning is logged then).
    static std::unique_ptr<AudioDevice> Open(bool headless);
};

}  // namespace dino
