#pragma once
#include <cstdint>
#include <random>
#include <vector>

namespace dino {

// The soak's own random stream, apart from the engine's `Random`: the child's hand is drawn from
// one seed and the game's own draws from another, so adding a kind of gesture does not change what
// the game draws. Draws come from std::mt19937's raw output (fixed by the standard), never from a
// std::uniform_*_distribution, so a seed gives the same run with every standard library.
class SoakRandom {
  public:
    explicit SoakRandom(uint32_t seed) : engine_(seed) {}

    float Unit();                       // uniform in [0, 1]
    float Range(float min, float max);  // uniform in [min, max]
    int Below(int n);                   // uniform in [0, n); 0 when n <= 0
    // An index drawn in proportion to the weights; -1 when none is positive.
    int Pick(const std::vector<float>& weights);

  private:
    std::mt19937 engine_;
};

}  // namespace dino
