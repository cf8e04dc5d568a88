#pragma once
#include "platform/math/Vector3.h"
#include "platform/motion/Tweener.h"

namespace dino {

// Moves an object between two positions, in its parent's space or, with `worldSpace`, in world space.
class TweenPosition : public Tweener {
    DINO_COMPONENT(TweenPosition)

  public:
    Vector3 from;
    Vector3 to;
    bool worldSpace = false;

    Vector3 value() const;
    void setValue(Vector3 v);

    // Moves `go` from where it is now to `position` over `duration` seconds, reusing its position
    // tween if it has one. The result is the tween, for callbacks or a style.
    static TweenPosition* Begin(SceneObject& go, float duration, Vector3 position, bool worldSpace = false);

  protected:
    void OnUpdate(float f, bool isFinished) override;
};

}  // namespace dino
