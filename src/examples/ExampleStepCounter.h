#pragma once
#include "platform/object/Script.h"

namespace dino {

// Receives the animation event "OnStep" of the example character's bobbing clip.
class ExampleStepCounter : public Script {
    DINO_COMPONENT(ExampleStepCounter)
  public:
    int steps = 0;
    void OnStep(int foot);
};

}  // namespace dino
