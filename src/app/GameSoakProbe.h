#pragma once
#include <vector>

#include "soak/SoakProbe.h"

namespace dino {

// The soak's view of this game: the dinosaur is the Player_Controller's object, its control is the
// controller's mode, the hints are the interactions' shown buttons, and the back key is pressed only where
// a QuitApp is there and does not quit.
class GameSoakProbe : public SoakProbe {
  public:
    SceneObject* Dinosaur() override;
    bool UnderSystemControl() override;
    void Hints(std::vector<SceneObject*>& out) override;
    bool BackKeyAllowed() override;
};

}  // namespace dino
