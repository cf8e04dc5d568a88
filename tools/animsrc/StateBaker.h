#pragma once
#include "animsrc/BakedClip.h"
#include "animsrc/Choreography.h"

namespace dino::animsrc {

// Bakes one state of a choreography into its clip: every step laid onto per-part channels (place,
// pose offsets, facing, squash pulses, swings, the automatic follow-through of the double's loose
// parts), sampled finely and reduced to few linear or smooth keys; swaps, sorting orders, shows and
// hides as stepped keys; events as events. Channels that never leave their rest value are left out.
// A fault found here (a swap on a part without a picture) throws SourceError at the step.
class StateBaker {
  public:
    static BakedClip Bake(const Choreography& c, const State& s);

    // Sampling: every frame of this rate, and every step's start and end.
    static constexpr double kRate = 60;
};

}  // namespace dino::animsrc
