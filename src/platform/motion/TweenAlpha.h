#pragma once
#include "platform/motion/AlphaTargets.h"
#include "platform/motion/Tweener.h"

namespace dino {

// Fades an object: a UI widget or panel on it, or the colours of the renderers of the object and
// its children (see AlphaTargets for which components count). Targets are bound when a fresh run
// starts; children added later join at the next Begin or ResetToBeginning. Alpha stays in [0, 1].
class TweenAlpha : public Tweener {
    DINO_COMPONENT(TweenAlpha)

  public:
    float from = 1;
    float to = 1;

    float value();
    void setValue(float alpha);

    // Fades `go` from its current alpha to `alpha` over `duration` seconds, reusing its alpha tween
    // if it has one.
    static TweenAlpha* Begin(SceneObject& go, float duration, float alpha);

  protected:
    void OnUpdate(float f, bool isFinished) override;
    void OnFreshRun() override { targets_.Unbind(); }

  private:
    AlphaTargets& targets();

    AlphaTargets targets_;
};

}  // namespace dino
