#pragma once

#include <span>
#include <vector>

#include "Recipe.h"

namespace dino::soundgen {

// Applies a clip's effects in order. For a loop each effect first runs over the clip once without
// keeping the result, so its filter state, delay lines and reverb tail at the start are those the end
// leaves behind: the loop's seam then sounds like any other moment of it.
class EffectChain {
  public:
    static void Apply(const std::vector<Effect>& effects, std::span<float> samples, int rate, bool loop);
};

}  // namespace dino::soundgen
