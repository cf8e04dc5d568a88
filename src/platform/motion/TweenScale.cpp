/*
 * Blends an object's local scale linearly between two values, with Begin starting from the present
 * scale.
 */
#include "platform/motion/TweenScale.h"

#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"

namespace dino {

Vector3 TweenScale::value() const {
    return transform().localScale();
}

void TweenScale::setValue(Vector3 v) {
    transform().setLocalScale(v);
}

void TweenScale::OnUpdate(float f, bool) {
    setValue(from * (1 - f) + to * f);
}

TweenScale* TweenScale::Begin(SceneObject& go, float duration, Vector3 scale) {
    auto* t = Prepare<TweenScale>(go);
    // Read after Prepare, which brings a running tween up to the current time first.
    t->from = t->value();
    t->to = scale;
    t->Launch(duration);
    return t;
}

DINO_REGISTER(TweenScale, Tweener) {
    t.Field("from", &TweenScale::from);
    t.Field("to", &TweenScale::to);
}

}  // namespace dino
