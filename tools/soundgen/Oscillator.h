#pragma once

#include "Recipe.h"

namespace dino::soundgen {

// One periodic wave with its own phase. Saw and square are band-limited with PolyBLEP so bright
// tones at 22.05 kHz do not fizz with aliasing.
class Oscillator {
  public:
    Oscillator(Wave wave, double duty, int rate) : wave_(wave), duty_(duty), rate_(rate) {}

    // The next sample at `freq` Hz; `phaseOffset` (in cycles) is added for phase modulation.
    float Next(double freq, double phaseOffset = 0.0);

  private:
    Wave wave_;
    double duty_;
    int rate_;
    double phase_ = 0.0;
};

}  // namespace dino::soundgen
