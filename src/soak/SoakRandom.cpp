#include "soak/SoakRandom.h"

#include "platform/math/Random.h"

namespace dino {

float SoakRandom::Unit() {
    return Random::UnitFromBits(static_cast<uint32_t>(engine_()));
}

float SoakRandom::Range(float min, float max) {
    return min + (max - min) * Unit();
}

int SoakRandom::Below(int n) {
    if (n <= 0) return 0;
    const uint32_t span = static_cast<uint32_t>(n);
    // Drop the lowest (2^32 mod n) raw values so that every index is equally likely.
    const uint32_t rejectBelow = static_cast<uint32_t>(-span) % span;
    uint32_t r = static_cast<uint32_t>(engine_());
    while (r < rejectBelow) r = static_cast<uint32_t>(engine_());
    return static_cast<int>(r % span);
}

int SoakRandom::Pick(const std::vector<float>& weights) {
    float total = 0;
    for (float w : weights)
        if (w > 0) total += w;
    if (total <= 0) return -1;
    float at = Unit() * total;
    int last = -1;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0) continue;
        last = static_cast<int>(i);
        if (at < weights[i]) return last;
        at -= weights[i];
    }
    return last;  // at == total, or rounding past the end
}

}  // namespace dino
