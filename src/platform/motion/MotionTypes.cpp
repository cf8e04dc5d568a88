// Reflection of the tween components (templates carry them, a hint button's pulse for one) and of
// the motion driver (so that copies of a moving object copy cleanly, without its motions).
#include "platform/motion/MotionDriver.h"
#include "platform/motion/TweenAlpha.h"
#include "platform/motion/TweenPosition.h"
#include "platform/motion/TweenRotation.h"
#include "platform/motion/TweenScale.h"
#include "platform/reflect/Registry.h"

namespace dino {

DINO_ENUM(TweenStyle, Once, Loop, PingPong);
DINO_ENUM(TweenMethod, Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut);

DINO_REGISTER(Tweener, Component) {
    t.Field("style", &Tweener::style);
    t.Field("method", &Tweener::method);
    t.Field("curve", &Tweener::curve);
    t.Field("duration", &Tweener::duration);
    t.Field("delay", &Tweener::delay);
    t.Field("ignoreTimeScale", &Tweener::ignoreTimeScale);
    t.Method("PlayForward", &Tweener::PlayForward);
    t.Method("PlayReverse", &Tweener::PlayReverse);
    t.Method("ResetToBeginning", &Tweener::ResetToBeginning);
}

DINO_REGISTER(TweenPosition, Tweener) {
    t.Field("from", &TweenPosition::from);
    t.Field("to", &TweenPosition::to);
    t.Field("worldSpace", &TweenPosition::worldSpace);
}

DINO_REGISTER(TweenScale, Tweener) {
    t.Field("from", &TweenScale::from);
    t.Field("to", &TweenScale::to);
}

DINO_REGISTER(TweenRotation, Tweener) {
    t.Field("from", &TweenRotation::from);
    t.Field("to", &TweenRotation::to);
}

DINO_REGISTER(TweenAlpha, Tweener) {
    t.Field("from", &TweenAlpha::from);
    t.Field("to", &TweenAlpha::to);
}

DINO_REGISTER(MotionDriver, Component) {}

}  // namespace dino
