#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"

namespace dino {

class SceneObject;

// Animation-event target: puts the dinosaur figure inside a trampoline animation in front of the
// trampoline or behind it. The body sprite (on _Player) takes the order; every other sprite of the
// figure keeps its place around it.
class ChangeSpriterLayer : public Script {
    DINO_COMPONENT(ChangeSpriterLayer)
  public:
    Ref<SceneObject> _Player;  // the figure: its body's sprite renderer, the parts below it

    static constexpr int kFront = 50;
    static constexpr int kBehind = -15;

    void TrampolineBefore();
    void TrampolineAfter();

  private:
    void SetOrder(int order);
};

}  // namespace dino
