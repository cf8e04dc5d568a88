#pragma once
#include "platform/object/Script.h"

namespace dino {

class Collider2D;

// A wall on the dinosaur's right (a cliff's foot, an east end): a walk to the right into it stops
// with "Idle", as Obstacles stops one to the left. Without it a held finger keeps pushing the body
// into the wall, which tips it and lifts its centre off the standing line, and a walk that a play
// then asks for never arrives. Walking left away from it is not affected.
class ObstaclesRight : public Script {
    DINO_COMPONENT(ObstaclesRight)
  public:
    void OnTriggerStay2D(Collider2D& other) override;
};

}  // namespace dino
