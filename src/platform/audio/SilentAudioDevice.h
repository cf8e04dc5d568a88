#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace dino {

// Takes the mix and discards it, at exactly the pace the mixer produces it (no clock of its own), so
// headless runs are reproducible. Can keep what it got for tests that listen to the output.
class SilentAudioDevice : public AudioDevice {
  public:
    explicit SilentAudioDevice(int frequency = kDefaultFrequency);

    int frequency() const override { return frequency_; }
    std::string_view name() const override { return "silent"; }
    void Submit(std::span<const float> stereo) override;

    std::int64_t framesConsumed() const { return frames_; }
    // While on, every submitted sample is kept until taken.
    void SetCapture(bool on) { capture_ = on; }
    std::vector<float> TakeCaptured() { return std::move(captured_); }

  private:
    int frequency_;
    std::int64_t frames_ = 0;
    bool capture_ = false;
    std::vector<float> captured_;
};

}  // namespace dino
