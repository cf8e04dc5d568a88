#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioPlayback.h"

namespace dino {

namespace {

// A long stall (a debugger break, a slow load) is mixed in pieces of this size, so the buffer stays
// small and the device still receives every frame.
constexpr int kChunkFrames = 2048;

}  // namespace

AudioMixer::AudioMixer(std::unique_ptr<AudioDevice> device)
    : device_(std::move(device)), log_(std::make_shared<AudioStartLog>()) {
    if (!device_) throw std::invalid_argument("AudioMixer needs a device (use AudioDevice::Open)");
    buffer_.resize(static_cast<std::size_t>(kChunkFrames) * AudioDevice::kChannels);
}

AudioMixer::~AudioMixer() = default;

std::shared_ptr<AudioPlayback> AudioMixer::CreatePlayback() {
    auto voice = std::make_shared<AudioPlayback>(log_);
    voices_.push_back(voice);
    return voice;
}

void AudioMixer::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
}

void AudioMixer::SetCategoryVolume(AudioCategory category, float volume) {
    categoryVolumes_[Index(category)] = std::clamp(volume, 0.f, 1.f);
}

int AudioMixer::voiceCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](auto& v) { return !v.expired(); }));
}

void AudioMixer::Mix(double unscaledDeltaSeconds) {
    if (!(unscaledDeltaSeconds > 0)) return;
    const double rate = device_->frequency();
    const double start = log_->now();
    const double end = start + unscaledDeltaSeconds;
    // Output frame k sounds at k / rate. This call covers the frames that fall in [start, end); the
    // epsilon keeps a frame exactly on a boundary from being counted in both calls by rounding.
    const auto last = static_cast<std::int64_t>(std::ceil(end * rate - 1e-6));

    std::erase_if(voices_, [](const std::weak_ptr<AudioPlayback>& w) { return w.expired(); });
    live_.clear();
    for (auto& w : voices_)
        if (auto v = w.lock()) live_.push_back(std::move(v));

    const double lag = std::max(0.0, static_cast<double>(framesOut_) - start * rate);
    for (std::int64_t done = 0; framesOut_ + done < last;) {
        const int n = static_cast<int>(std::min<std::int64_t>(kChunkFrames, last - framesOut_ - done));
        MixChunk(n, lag + static_cast<double>(done));
        done += n;
    }
    for (auto& v : live_) v->Advance(unscaledDeltaSeconds);
    live_.clear();
    framesOut_ = std::max(framesOut_, last);
    log_->SetNow(end);
}

void AudioMixer::MixChunk(int frames, double firstFrame) {
    const std::size_t count = static_cast<std::size_t>(frames) * AudioDevice::kChannels;
    std::fill_n(buffer_.begin(), count, 0.f);
    for (auto& v : live_)
        v->MixInto(buffer_.data(), frames, firstFrame, device_->frequency(),
                   volume_ * categoryVolumes_[Index(v->category())]);
    // Many loud voices add past full scale; clamp rather than wrap when converted downstream.
    for (std::size_t i = 0; i < count; ++i) buffer_[i] = std::clamp(buffer_[i], -1.f, 1.f);
    device_->Submit({buffer_.data(), count});
}

}  // namespace dino
