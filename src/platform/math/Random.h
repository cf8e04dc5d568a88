#pragma once
#include <cstdint>

namespace dino {

// The engine-wide random source. Headless runs seed it, so every draw repeats across runs and
// machines: draws are derived from std::mt19937's raw output (fixed by the standard), never from
// std::uniform_*_distribution, whose results differ between standard libraries. Main thread only.
class Random {
  public:
    static void Seed(uint32_t seed);  // before any Seed the sequence is that of std::mt19937's default

    // Uniform in [min, max): the upper bound is never drawn. Returns min when max <= min.
    static int Range(int min, int max);
    // Uniform in [min, max], both bounds included; the bounds may come in either order.
    static float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    static float value();

    // The map from 32 raw bits to [0, 1] behind value(): 0 maps to 0, all ones to 1.
    static float UnitFromBits(uint32_t bits);
};

}  // namespace dino
