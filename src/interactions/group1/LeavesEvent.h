#pragma once
#include <vector>

#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/time/Sequence.h"

namespace dino {

class Animator;

// A row of leaves that flap one after another ("Leaves_Flap"), in the order of `_Leaves`: before
// each a pause of 0.1 s or 0.2 s (an even toss), so the wave never runs quite the same twice.
class LeavesEvent : public Script {
    DINO_COMPONENT(LeavesEvent)
  public:
    static constexpr float kFlapSpeed = 1.3f;

    std::vector<Ref<Animator>> _Leaves;

    void OpenLeavesAni();

  private:
    Co IE_Flap();
};

}  // namespace dino
