#include "NoiseSource.h"

namespace dino::soundgen {

float NoiseSource::Next() {
    const double w = rng_.Bipolar();
    switch (color_) {
        case NoiseColor::White:
            return static_cast<float>(w);
        case NoiseColor::Pink: {
            // Paul Kellet's economy filter: -3 dB per octave within half a dB across the audio band.
            b0_ = 0.99765 * b0_ + w * 0.0990460;
            b1_ = 0.96300 * b1_ + w * 0.2965164;
            b2_ = 0.57000 * b2_ + w * 1.0526913;
            return static_cast<float>((b0_ + b1_ + b2_ + w * 0.1848) * 0.25);
        }
        case NoiseColor::Brown:
            // Leaky integration; the leak keeps it from wandering off into a DC offset.
            brown_ = (brown_ + 0.02 * w) / 1.02;
            return static_cast<float>(brown_ * 3.5);
    }
    return 0.0f;
}

}  // namespace dino::soundgen
