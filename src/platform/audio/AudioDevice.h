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
    // A device that opens in the background waits here until it is open (or known not to open).
    virtual void FinishOpening() {}

    // The sound card through SDL, or the silent device when `headless`, when the environment variable
    // DINO_AUDIO is "silent", or when no device opens (one warning is logged then).
    static std::unique_ptr<AudioDevice> Open(bool headless);
    // As Open, but the sound card is opened on a thread while the game goes on (DeferredAudioDevice);
    // the warning when none opens comes at a later frame.
    static std::unique_ptr<AudioDevice> OpenInBackground(bool headless);
};

}  // namespace dino
