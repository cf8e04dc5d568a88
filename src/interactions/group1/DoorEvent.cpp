#include "interactions/group1/DoorEvent.h"

#include "platform/motion/TweenAlpha.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"

namespace dino {

void DoorEvent::OnTriggerStay2D(Collider2D& other) {
    if (other.CompareTag("Player")) FadeTo(kSeeThrough);
}

void DoorEvent::OnTriggerExit2D(Collider2D& other) {
    if (other.CompareTag("Player")) FadeTo(1);
}

// A fade already on its way there (or done) is left alone: restarting it every step from where it
// got to would slow it into a crawl that never quite arrives.
void DoorEvent::FadeTo(float alpha) {
    auto* tween = gameObject().GetComponent<TweenAlpha>();
    if (tween && tween->to == alpha && (tween->enabled() || tween->value() == alpha)) return;
    TweenAlpha::Begin(gameObject(), kFadeSeconds, alpha);
}

DINO_REGISTER(DoorEvent, Script) {}

}  // namespace dino
