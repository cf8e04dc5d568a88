#pragma once
#include <vector>

#include "animsrc/BakedClip.h"

namespace dino::animsrc {

// Turns a densely sampled channel into few keys: from each key it reaches as far as one straight
// (linear) or eased (smooth: the engine's 3u² − 2u³) span stays within `tolerance` of every sample
// on the way, and keeps the kind that reached. A constant channel becomes one key.
class KeyReducer {
  public:
    struct Sample {
        double time, value;
    };
    static std::vector<BakedKey> Reduce(const std::vector<Sample>& samples, double tolerance);
};

}  // namespace dino::animsrc
