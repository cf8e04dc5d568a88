#pragma once
#include "platform/object/Script.h"

namespace dino {

// Turns its object at a steady rate: the smallest sign of life of a scene.
class ExampleSpinner : public Script {
    DINO_COMPONENT(ExampleSpinner)
  public:
    float degreesPerSecond = 90;

  protected:
    void Update() override;
};

}  // namespace dino
