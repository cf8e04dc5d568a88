#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/motion/Tweener.h"

namespace dino {

// Turns an object (its local rotation) between two sets of Euler angles in degrees, angle by angle:
// from (0, 0, 0) to (0, 0, 720) spins twice.
class TweenRotation : public Tweener {
    DINO_COMPONENT(TweenRotation)

  public:
    Vector3 from;
    Vector3 to;

    Quaternion value() const;
    void setValue(Quaternion q);

    // Turns `go` from its current local rotation to `rotation` over `duration` seconds, each angle
    // the short way round, reusing its rotation tween if it has one.
    static TweenRotation* Begin(SceneObject& go, float duration, Quaternion rotation);
    static TweenRotation* Begin(SceneObject& go, float duration, Vector3 eulerDegrees) {
        return Begin(go, duration, Quaternion::Euler(eulerDegrees));
    }

  protected:
    void OnUpdate(float f, bool isFinished) override;
};

}  // namespace dino
