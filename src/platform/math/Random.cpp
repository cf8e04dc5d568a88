#include "platform/math/Random.h"

#include <algorithm>
#include <random>

namespace dino {
namespace {

std::mt19937& Engine() {
    static std::mt19937 engine;
    return engine;
}

uint32_t NextBits() {
    return static_cast<uint32_t>(Engine()());
}

}  // namespace

void Random::Seed(uint32_t seed) {
    Engine().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const uint32_t span = static_cast<uint32_t>(int64_t{max} - int64_t{min});
    // Drop the lowest (2^32 mod span) raw values so that every result is equally likely.
    const uint32_t rejectBelow = static_cast<uint32_t>(-span) % span;
    uint32_t r = NextBits();
    while (r < rejectBelow) r = NextBits();
    return static_cast<int>(int64_t{min} + r % span);
}

float Random::Range(float min, float max) {
    const float t = value();
    if (t == 1.f) return max;
    const float v = min + (max - min) * t;
    // Rounding of (max - min) may step one ulp past a bound.
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

float Random::value() {
    return UnitFromBits(NextBits());
}

float Random::UnitFromBits(uint32_t bits) {
    // 24 bits are exact in a float, and dividing by 2^24 - 1 (not 2^24) lets 1 itself come out.
    constexpr float kMax24 = 16777215.f;
    return static_cast<float>(bits >> 8) / kMax24;
}

}  // namespace dino
