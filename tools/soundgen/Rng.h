#pragma once

#include <cstdint>

namespace dino::soundgen {

// SplitMix64: tiny, fast and the same on every platform and library, so a seed always gives the
// same noise and the same random choices in a recipe.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }  // [0, 1)
    double Bipolar() { return Uniform() * 2.0 - 1.0; }                          // [-1, 1)

    // A child seed for part `k` of something seeded with `seed`.
    static std::uint64_t Derive(std::uint64_t seed, std::uint64_t k) {
        return Rng(seed ^ (k * 0xD1B54A32D192ED03ull + 0x632BE59BD9B4E019ull)).Next();
    }

  private:
    std::uint64_t state_;
};

}  // namespace dino::soundgen
