#pragma once

#include <cstdint>

#include "Recipe.h"
#include "Rng.h"

namespace dino::soundgen {

// Seeded noise of three colours, each scaled to roughly the same loudness as white noise.
class NoiseSource {
  public:
    NoiseSource(NoiseColor color, std::uint64_t seed) : color_(color), rng_(seed) {}

    float Next();

  private:
    NoiseColor color_;
    Rng rng_;
    double b0_ = 0, b1_ = 0, b2_ = 0;  // pink filter state
    double brown_ = 0;
};

}  // namespace dino::soundgen
