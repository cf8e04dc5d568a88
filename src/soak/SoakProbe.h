#pragma once
#include <vector>

namespace dino {

class SceneObject;

// What the soak needs to know of the game above it: the dinosaur, whether an interaction drives
// it, the hint buttons a child can tap now, and whether the back key may be pressed. The game's top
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
    // The back key leads somewhere and does not end the game: the scene's back-key handler is there
    // and does not quit (the splash, the logo and the title page quit; during a scene change there
    // is none, and a key still held when the title page comes would quit it).
    virtual bool BackKeyAllowed() = 0;
};

}  // namespace dino
