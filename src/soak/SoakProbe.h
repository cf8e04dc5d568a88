#pragma once
#include <vector>

namespace dino {

class SceneObject;

// What the soak needs to know of the game above it: the dinosaur, whether an interaction drives
// it, the hint buttons a child can tap now, and whether the back key would quit. The game's top
// layer implements it with its own types; the soak sees only objects.
class SoakProbe {
  public:
    virtual ~SoakProbe() = default;
    // The active dinosaur of the scene, or null.
    virtual SceneObject* Dinosaur() = 0;
    // The dinosaur's control is with an interaction (false without a dinosaur).
    virtual bool UnderSystemControl() = 0;
    // The hint buttons shown and tappable now.
    virtual void Hints(std::vector<SceneObject*>& out) = 0;
    // The back key would end the game here (the splash, the logo, the title page).
    virtual bool BackKeyQuits() = 0;
};

}  // namespace dino
