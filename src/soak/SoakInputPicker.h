#pragma once
#include <vector>

#include "platform/math/Vector2.h"
#include "soak/SoakGesture.h"
#include "soak/SoakRandom.h"
#include "soak/SoakTarget.h"

namespace dino {

// How often the hand does what, and where it goes. A target kind's weight is shared by all targets
// of that kind on the screen (ten buttons do not crowd out the one dinosaur); `anywhere` is a point
// drawn uniformly over the screen. Kinds with no target on the screen drop out of the draw.
struct SoakWeights {
    float tap = 5, hold = 2, drag = 3, back = 0.4f, rest = 1.5f;
    float dinosaur = 4, hint = 6, button = 3, anywhere = 2;
    // A drag starts on the dinosaur this often when there is one (a lift and drop), otherwise
    // anywhere like a tap; it ends on a hint this often when one is shown (a drop that starts a play).
    float dragFromDinosaur = 0.7f, dragOntoHint = 0.5f;
    float maxHoldSeconds = 3, maxDragSeconds = 1.5f, maxBackSeconds = 0.3f, maxRestSeconds = 3;
};

// Draws the next gesture from what is on the screen. Deterministic for the random stream it is given.
class SoakInputPicker {
  public:
    SoakInputPicker(SoakRandom& random, SoakWeights weights = {}) : random_(random), weights_(weights) {}

    // `backAllowed` false leaves the back key out (where it would quit the game or goes nowhere).
    SoakGesture Next(const std::vector<SoakTarget>& targets, Vector2 screenSize, bool backAllowed = true);
    // A point on a target drawn by the kind weights, or anywhere on the screen.
    Vector2 PickPoint(const std::vector<SoakTarget>& targets, Vector2 screenSize);

  private:
    const SoakTarget* PickOf(const std::vector<SoakTarget>& targets, SoakTarget::Kind kind);
    Vector2 Anywhere(Vector2 screenSize);

    SoakRandom& random_;
    SoakWeights weights_;
};

}  // namespace dino
