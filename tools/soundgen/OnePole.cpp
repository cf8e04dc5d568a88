/*
 * Each sample moves the stored output towards the input by a fraction that SetCutoff derives from
 * the cutoff.
 */
#include "OnePole.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dino::soundgen {

void OnePole::SetCutoff(double hz) {
    const double fc = std::clamp(hz, 1.0, 0.49 * rate_);
    a_ = 1.0 - std::exp(-2.0 * std::numbers::pi * fc / rate_);
}

float OnePole::Lowpass(float x) {
    y_ += a_ * (x - y_);
    return static_cast<float>(y_);
}

}  // namespace dino::soundgen
