/*
 * Moves one way from Idle through Opening to Open or Failed, and only the caller's thread changes
 * the state. The opening thread writes opened_, error_ and done_; Take joins it before reading the
 * first two. Submit polls for the result without blocking, while FinishOpening goes straight to
 * Take and may wait in the join.
 */
#include "platform/audio/DeferredAudioDevice.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace dino {

DeferredAudioDevice::DeferredAudioDevice(int frequency, Opener opener)
    : frequency_(frequency), opener_(std::move(opener)) {}

DeferredAudioDevice::~DeferredAudioDevice() {
    // The thread's lambda works on this object's members, so it must end before they go;
    // destroying a joinable std::thread would also terminate the program.
    if (thread_.joinable()) thread_.join();
}

std::string_view DeferredAudioDevice::name() const {
    switch (state_) {
        case State::Open:
            return opened_->name();
        case State::Failed:
            return "silent";
        default:
            return "opening";
    }
}

void DeferredAudioDevice::Submit(std::span<const float> stereo) {
    if (state_ == State::Idle) {
        state_ = State::Opening;
        thread_ = std::thread([this] {
            opened_ = opener_(error_);
            done_.store(true, std::memory_order_release);
        });
    }
    // Order matters: Take sends the held samples before this block follows them, and a block that
    // arrives while opening still runs is held instead.
    if (state_ == State::Opening && done_.load(std::memory_order_acquire)) Take();
    if (state_ == State::Open) opened_->Submit(stereo);
    if (state_ == State::Opening) Hold(stereo);
}

void DeferredAudioDevice::FinishOpening() {
    if (state_ == State::Opening) Take();
}

void DeferredAudioDevice::Take() {
    thread_.join();
    if (opened_ && opened_->frequency() != frequency_) {
        error_ = "the audio device plays at " + std::to_string(opened_->frequency()) + " Hz, not the mix's " +
                 std::to_string(frequency_) + " Hz";
        opened_.reset();
    }
    if (!opened_) {
        state_ = State::Failed;
        Log::Warning("Audio: " + (error_.empty() ? std::string("no audio device opened") : error_) +
                     "; sound is off for this run");
        held_ = {};
        return;
    }
    state_ = State::Open;
    if (held_.empty()) return;
    if (droppedHeld_) {
        // The held mix starts mid-sound: ramp it up from silence.
        const std::size_t fade =
            std::min(heldFrames(), static_cast<std::size_t>(kFadeInSeconds * frequency_));
        // At 48000 Hz the ramp spans 240 frames: frame 0 is scaled by 0, frame 120 by 0.5.
        for (std::size_t f = 0; f < fade; ++f)
            for (int c = 0; c < kChannels; ++c)
                held_[f * kChannels + c] *= static_cast<float>(f) / static_cast<float>(fade);
    }
    opened_->Submit(held_);
    held_ = {};
}

void DeferredAudioDevice::Hold(std::span<const float> stereo) {
    const std::size_t cap = static_cast<std::size_t>(kHoldSeconds * frequency_) * kChannels;
    if (stereo.size() >= cap) {
        // A block of exactly cap samples with nothing held before it loses nothing, so no fade is
        // needed.
        droppedHeld_ = droppedHeld_ || stereo.size() > cap || !held_.empty();
        held_.assign(stereo.end() - static_cast<std::ptrdiff_t>(cap), stereo.end());
        return;
    }
    held_.insert(held_.end(), stereo.begin(), stereo.end());
    if (held_.size() > cap) {
        held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(held_.size() - cap));
        droppedHeld_ = true;
    }
}

}  // namespace dino
