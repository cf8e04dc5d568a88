/*
 * Adds a decaying echo tail to a buffer in place; the delay lines keep their contents between
 * Process calls, so consecutive blocks continue the same tail.
 */
#include "Reverb.h"

#include <cmath>

namespace dino::soundgen {

namespace {

// Freeverb's tunings, in samples at 44.1 kHz; mutually prime so the combs do not ring together.
constexpr int kCombTuning[] = {1116, 1188, 1277, 1356};
constexpr int kAllpassTuning[] = {556, 341};

// Keeps the delay times the same at other rates: 1116 samples become 558 at 22050 Hz.
std::size_t Scaled(int samples44k, int rate) {
    return static_cast<std::size_t>(std::lround(samples44k * static_cast<double>(rate) / 44100.0));
}

}  // namespace

// A size of 0..1 gives a feedback of 0.70..0.98, below 1 so that the combs die away.
Reverb::Reverb(double size, double damping, double mix, int rate)
    : feedback_(0.7 + 0.28 * size), damp_(0.4 * damping), mix_(mix) {
    for (int t : kCombTuning) combs_.push_back(Comb{std::vector<float>(Scaled(t, rate), 0.0f)});
    for (int t : kAllpassTuning) allpasses_.push_back(Allpass{std::vector<float>(Scaled(t, rate), 0.0f)});
}

void Reverb::Process(std::span<float> s) {
    for (float& x : s) {
        const float in = x * 0.25f;
        float wet = 0.0f;
        for (Comb& c : combs_) {
            const float out = c.line[c.pos];
            // A one-pole lowpass inside the loop: each pass round the comb loses more treble.
            c.store = static_cast<float>(out * (1.0 - damp_) + c.store * damp_);
            c.line[c.pos] = static_cast<float>(in + c.store * feedback_);
            c.pos = (c.pos + 1) % c.line.size();
            wet += out;
        }
        for (Allpass& a : allpasses_) {
            const float buffered = a.line[a.pos];
            a.line[a.pos] = wet + buffered * 0.5f;
            a.pos = (a.pos + 1) % a.line.size();
            wet = buffered - wet;
        }
        x = static_cast<float>(x + mix_ * wet);
    }
}

}  // namespace dino::soundgen
