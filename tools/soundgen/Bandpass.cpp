/*
 * Filters one sample at a time with coefficients that Set derives; until Set has run they are all
 * zero and Process returns silence.
 */
#include "Bandpass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dino::soundgen {

void Bandpass::Set(double centreHz, double q) {
    // Keeps the centre under half the rate: at 22050 Hz it stops at 9922.5 Hz.
    const double f = std::clamp(centreHz, 10.0, 0.45 * rate_);
    const double w = 2.0 * std::numbers::pi * f / rate_;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2.0 * std::cos(w) / a0;
    a2_ = (1.0 - alpha) / a0;
}

float Bandpass::Process(float x) {
    const double y = b0_ * x + z1_;
    z1_ = -a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
}

}  // namespace dino::soundgen
