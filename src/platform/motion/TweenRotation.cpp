/*
 * Turns an object by blending Euler angles one by one and converting the result to a local
 * rotation, which lets a tween cover more than a full turn.
 */
#include "platform/motion/TweenRotation.h"

#include "platform/math/Mathf.h"
#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"

namespace dino {

Quaternion TweenRotation::value() const {
    return transform().localRotation();
}

void TweenRotation::setValue(Quaternion q) {
    transform().setLocalRotation(q);
}

void TweenRotation::OnUpdate(float f, bool) {
    setValue(Quaternion::Euler(from * (1 - f) + to * f));
}

TweenRotation* TweenRotation::Begin(SceneObject& go, float duration, Quaternion rotation) {
    auto* t = Prepare<TweenRotation>(go);
    Vector3 a = t->value().EulerAngles();
    Vector3 b = rotation.EulerAngles();
    t->from = a;
    // The end may leave the usual range: from 350 to 10 gives 370, so the blend goes 20 degrees
    // forward.
    t->to = {a.x + Mathf::DeltaAngle(a.x, b.x), a.y + Mathf::DeltaAngle(a.y, b.y),
             a.z + Mathf::DeltaAngle(a.z, b.z)};
    t->Launch(duration);
    return t;
}

DINO_REGISTER(TweenRotation, Tweener) {
    t.Field("from", &TweenRotation::from);
    t.Field("to", &TweenRotation::to);
}

}  // namespace dino
