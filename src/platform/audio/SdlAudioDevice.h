#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace dino {

// The sound card through SDL's audio queue (no callback thread: the main thread pushes each frame's
// mix). Keeps about 50 ms queued ahead of the card: pads with silence after a stall so the next frames
// do not underrun one by one, and drops mix when the game runs ahead of real time so latency stays low.
class SdlAudioDevice : public AudioDevice {
  public:
    // Null with `error` set when SDL's audio cannot start or no device opens (no sound card, no server).
    static std::unique_ptr<SdlAudioDevice> Open(int frequency, std::string& error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    int frequency() const override { return frequency_; }
    std::string_view name() const override { return driver_; }
    void Submit(std::span<const float> stereo) override;

    // Audio waiting for the card, seconds.
    double queuedSeconds() const;

  private:
    SdlAudioDevice(std::uint32_t id, int frequency, std::string driver);

    std::uint32_t id_;
    int frequency_;
    std::string driver_;
    std::vector<float> silence_;
};

}  // namespace dino
