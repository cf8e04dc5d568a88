/*
 * Blends an alpha and writes it to targets that are bound on first use and dropped by Unbind.
 */
#include "platform/motion/TweenAlpha.h"

#include "platform/math/Mathf.h"
#include "platform/reflect/Registry.h"

namespace dino {

AlphaTargets& TweenAlpha::targets() {
    if (!targets_.bound()) targets_.Bind(gameObject());
    return targets_;
}

float TweenAlpha::value() {
    return targets().Get();
}

void TweenAlpha::setValue(float alpha) {
    // Easing may overshoot 0..1, so the clamp belongs here.
    targets().Set(Mathf::Clamp01(alpha));
}

void TweenAlpha::OnUpdate(float f, bool) {
    setValue(from * (1 - f) + to * f);
}

TweenAlpha* TweenAlpha::Begin(SceneObject& go, float duration, float alpha) {
    auto* t = Prepare<TweenAlpha>(go);
    // Must precede value(), so that from is read from freshly bound targets.
    t->targets_.Unbind();
    t->from = t->value();
    t->to = alpha;
    t->Launch(duration);
    return t;
}

DINO_REGISTER(TweenAlpha, Tweener) {
    t.Field("from", &TweenAlpha::from);
    t.Field("to", &TweenAlpha::to);
}

}  // namespace dino
