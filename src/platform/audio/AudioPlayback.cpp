#include "platform/audio/AudioPlayback.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStartLog.h"

namespace dino {

namespace {

// Sums of 1/60 s deltas do not land exactly on a clip's last frame; this much short of the end
// (about 2 microseconds) counts as the end.
constexpr double kEndSlackFrames = 1e-4;
constexpr float kMaxPitch = 8;

// Two floats handled as one small vector: GCC and Clang then keep a stereo frame in one register.
using Float2 = float __attribute__((vector_size(8)));

// Linear interpolation between frames i and i + 1 of a clip of C interleaved channels, for `count`
// output frames that all read below the clip's last frame (so both neighbours exist).
template <int C>
void MixRun(const float* d, double pos, double step, float gain, float* out, int count) {
    // 32.32 fixed point: the integer part indexes the frame, the fraction blends. Truncation errs
    // low by under 2^-32 frame per step, so a run never reads past the frame it was sized for.
    constexpr double kOne = 4294967296.0;
    std::uint64_t p = static_cast<std::uint64_t>(pos * kOne);
    const std::uint64_t dp = static_cast<std::uint64_t>(step * kOne);
    for (int j = 0; j < count; ++j, out += 2, p += dp) {
        const float* s = d + (p >> 32) * C;
        const float f = static_cast<float>(static_cast<std::uint32_t>(p)) * (1.f / 4294967296.f);
        Float2 acc;
        std::memcpy(&acc, out, sizeof acc);
        if constexpr (C == 1) {
            const float v = (s[0] + (s[1] - s[0]) * f) * gain;
            acc += Float2{v, v};
        } else {
            Float2 a, b;
            std::memcpy(&a, s, sizeof a);
            std::memcpy(&b, s + 2, sizeof b);
            acc += (a + (b - a) * f) * gain;
        }
        std::memcpy(out, &acc, sizeof acc);
    }
}

// The clip's last frame blends into its first when looping and holds otherwise.
template <int C>
void MixLastFrame(const float* d, std::int64_t n, bool loop, double pos, float gain, float* out) {
    const float f = static_cast<float>(pos - static_cast<double>(n - 1));
    const float* a = d + (n - 1) * C;
    const float* b = loop ? d : a;
    for (int c = 0; c < 2; ++c) {
        const int k = C == 1 ? 0 : c;
        out[c] += (a[k] + (b[k] - a[k]) * f) * gain;
    }
}

// Splits the output into runs between the clip's end, so the inner loop has no end tests.
template <int C>
void MixFrames(const float* d, std::int64_t n, bool loop, double pos, double step, float gain, float* out,
               int frames) {
    const double len = static_cast<double>(n);
    while (frames > 0) {
        if (pos >= len) {
            if (!loop) return;
            pos = std::fmod(pos, len);
        }
        if (pos >= len - 1) {
            MixLastFrame<C>(d, n, loop, pos, gain, out);
            pos += step;
            out += 2;
            --frames;
            continue;
        }
        const double room = (len - 1 - pos) / step;  // frames until the last clip frame; +inf at pitch 0
        int run = room >= frames ? frames : static_cast<int>(std::ceil(room));
        while (run > 0 && pos + (run - 1) * step >= len - 1) --run;  // rounding at the boundary
        MixRun<C>(d, pos, step, gain, out, run);
        pos += run * step;
        out += 2 * run;
        frames -= run;
    }
}

}  // namespace

AudioPlayback::AudioPlayback(std::shared_ptr<AudioStartLog> log) : log_(std::move(log)) {}

void AudioPlayback::SetClip(std::shared_ptr<AudioClip> clip) {
    Stop();
    clip_ = std::move(clip);
}

void AudioPlayback::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
}

void AudioPlayback::SetPitch(float pitch) {
    pitch_ = std::clamp(pitch, 0.f, kMaxPitch);
}

double AudioPlayback::time() const {
    return clip_ ? position_ / clip_->frequency() : 0.0;
}

void AudioPlayback::SetTime(double seconds) {
    if (!clip_) return;
    position_ = std::clamp(seconds, 0.0, clip_->length()) * clip_->frequency();
}

void AudioPlayback::Play() {
    if (!clip_ || clip_->samples() == 0) return;
    if (state_ != State::Stopped) position_ = 0;
    state_ = State::Playing;
    if (log_) log_->Add(clip_->name());
}

void AudioPlayback::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioPlayback::UnPause() {
    if (state_ == State::Paused) state_ = State::Playing;
}

void AudioPlayback::Stop() {
    state_ = State::Stopped;
    position_ = 0;
}

void AudioPlayback::MixInto(float* stereo, int frames, double firstFrame, int outRate, float gain) const {
    if (state_ != State::Playing || volume_ <= 0 || gain <= 0) return;
    const double step = pitch_ * static_cast<double>(clip_->frequency()) / outRate;
    const double pos = position_ + firstFrame * step;
    const float g = volume_ * gain;
    if (clip_->channels() == 1)
        MixFrames<1>(clip_->data(), clip_->samples(), loop_, pos, step, g, stereo, frames);
    else
        MixFrames<2>(clip_->data(), clip_->samples(), loop_, pos, step, g, stereo, frames);
}

void AudioPlayback::Advance(double seconds) {
    if (state_ != State::Playing) return;
    const double len = static_cast<double>(clip_->samples());
    position_ += seconds * pitch_ * clip_->frequency();
    if (loop_)
        position_ = std::fmod(position_, len);
    else if (position_ >= len - kEndSlackFrames)
        Stop();
}

}  // namespace dino
