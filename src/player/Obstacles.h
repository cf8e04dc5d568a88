#pragma once
#include "platform/object/Script.h"

namespace dino {

class Collider2D;

// A wall on the dinosaur's left: a walk to the left into it stops with "Idle". Walking right away
// from it is not affected.
class Obstacles : public Script {
    DINO_COMPONENT(Obstacles)
  public:
    void OnTriggerStay2D(Collider2D& other) override;
};

}  // namespace dino
