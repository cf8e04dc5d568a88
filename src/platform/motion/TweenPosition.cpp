/*
 * Blends an object's position linearly between two points, in the space worldSpace selects; Begin
 * takes the present position as the start and launches the run.
 */
#include "platform/motion/TweenPosition.h"

#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"

namespace dino {

Vector3 TweenPosition::value() const {
    return worldSpace ? transform().position() : transform().localPosition();
}

void TweenPosition::setValue(Vector3 v) {
    if (worldSpace)
        transform().setPosition(v);
    else
        transform().setLocalPosition(v);
}

void TweenPosition::OnUpdate(float f, bool) {
    setValue(from * (1 - f) + to * f);
}

TweenPosition* TweenPosition::Begin(SceneObject& go, float duration, Vector3 position, bool worldSpace) {
    auto* t = Prepare<TweenPosition>(go);
    // Set before value(), which reads the flag: otherwise from could be taken in one space and
    // played back in the other.
    t->worldSpace = worldSpace;
    t->from = t->value();
    t->to = position;
    t->Launch(duration);
    return t;
}

DINO_REGISTER(TweenPosition, Tweener) {
    t.Field("from", &TweenPosition::from);
    t.Field("to", &TweenPosition::to);
    t.Field("worldSpace", &TweenPosition::worldSpace);
}

}  // namespace dino
