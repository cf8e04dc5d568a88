#pragma once
#include "platform/math/Vector3.h"
#include "platform/motion/Tweener.h"

namespace dino {

// Scales an object (its local scale) between two scales.
class TweenScale : public Tweener {
    DINO_COMPONENT(TweenScale)

  public:
    Vector3 from{1, 1, 1};
    Vector3 to{1, 1, 1};

    Vector3 value() const;
    void setValue(Vector3 v);

    // Scales `go` from its current local scale to `scale` over `duration` seconds, reusing its
    // scale tween if it has one.
    static TweenScale* Begin(SceneObject& go, float duration, Vector3 scale);

  protected:
    void OnUpdate(float f, bool isFinished) override;
};

}  // namespace dino
