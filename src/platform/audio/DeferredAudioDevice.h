#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace dino {

// A sound card opened on a thread of its own, so the first frame does not wait for the audio driver's
// probe (tens of milliseconds with a sound server; longer when it has to give up on a missing card).
// The thread starts with the first Submit: by then the window's video start is over, and SDL's
// subsystem start is not safe to run on two threads at once.
//
// Until the card is open the mix is held back, its most recent kHoldSeconds; once open, that goes out
// first, so a sound asked for in the first frames is heard from where the card came in. Holding no
// more than the card's own lead keeps the latency where the card keeps it; older mix is dropped and
// the first held samples are faded in, so the cut does not click. When nothing opens, one warning is
// logged (on the main thread, at the next Submit) and the mix is discarded from then on.
class DeferredAudioDevice : public AudioDevice {
  public:
    static constexpr double kHoldSeconds = 0.05;
    static constexpr double kFadeInSeconds = 0.005;
    // Runs on the opening thread; null with `error` set when no card opens. It must give a device of
    // `frequency`: the mix is made at that rate before the card is there.
    using Opener = std::function<std::unique_ptr<AudioDevice>(std::string& error)>;

    DeferredAudioDevice(int frequency, Opener opener);
    ~DeferredAudioDevice() override;
    DeferredAudioDevice(const DeferredAudioDevice&) = delete;
    DeferredAudioDevice& operator=(const DeferredAudioDevice&) = delete;

    int frequency() const override { return frequency_; }
    // "opening" while the thread runs, then the card's name, or "silent" when none opened.
    std::string_view name() const override;
    void Submit(std::span<const float> stereo) override;
    // Waits for the opening thread, if it runs, and sends what is held to the card it opened.
    void FinishOpening() override;

    bool open() const { return state_ == State::Open; }
    std::size_t heldFrames() const { return held_.size() / kChannels; }

  private:
    enum class State { Idle, Opening, Open, Failed };

    void Take();
    void Hold(std::span<const float> stereo);

    int frequency_;
    Opener opener_;
    State state_ = State::Idle;
    std::thread thread_;
    std::atomic<bool> done_{false};
    // Written by the thread before it sets done_, read on the main thread after joining it.
    std::unique_ptr<AudioDevice> opened_;
    std::string error_;
    std::vector<float> held_;
    bool droppedHeld_ = false;
};

}  // namespace dino
