#pragma once
#include "platform/math/Vector2.h"
#include "platform/object/Script.h"

namespace dino {

// Moves its kinematic body back and forth between two points, one full round every `period` seconds.
class ExampleShuttle : public Script {
    DINO_COMPONENT(ExampleShuttle)
  public:
    Vector2 from{-3, 0};
    Vector2 to{3, 0};
    float period = 4;

  protected:
    void FixedUpdate() override;
};

}  // namespace dino
