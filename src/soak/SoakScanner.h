#pragma once
#include <vector>

#include "platform/math/Vector2.h"
#include "soak/SoakTarget.h"

namespace dino {

class SoakProbe;

// Lists what a finger may go for on the screen now: the dinosaur and the shown hints as the probe
// names them, and as buttons every other visible thing with a collider a touch camera takes
// touches on (front-end buttons, props). Each comes as the screen point of its collider's centre,
// through the camera that draws it; what lies off the screen is left out.
class SoakScanner {
  public:
    explicit SoakScanner(SoakProbe& probe) : probe_(probe) {}

    void Scan(Vector2 screenSize, std::vector<SoakTarget>& out);

  private:
    SoakProbe& probe_;
};

}  // namespace dino
