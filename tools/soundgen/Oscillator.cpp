/*
 * Produces one sample per call from a phase counted in cycles, then advances that phase by
 * frequency over rate.
 */
#include "Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dino::soundgen {

namespace {

// The PolyBLEP correction for a unit step at phase 0, for a phase increment dt.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap(double p) {
    return p - std::floor(p);
}

}  // namespace

float Oscillator::Next(double freq, double phaseOffset) {
    // Capping the step at half a cycle keeps PolyBlep's two edge zones from overlapping.
    const double dt = std::min(freq / rate_, 0.5);
    const double p = Wrap(phase_ + phaseOffset);
    double v = 0.0;
    switch (wave_) {
        case Wave::Sine:
            v = std::sin(2.0 * std::numbers::pi * p);
            break;
        case Wave::Triangle:
            v = 1.0 - 4.0 * std::abs(p - 0.5);
            break;
        case Wave::Saw:
            v = 2.0 * p - 1.0 - PolyBlep(p, dt);
            break;
        case Wave::Square:
            // The wave jumps up at phase 0 and down at duty_, hence the opposite signs.
            v = (p < duty_ ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(Wrap(p - duty_), dt);
            break;
    }
    // The offset is left out here, so modulation never accumulates in the pitch.
    phase_ = Wrap(phase_ + dt);
    return static_cast<float>(v);
}

}  // namespace dino::soundgen
