/*
 * Switches the object's animator off when it leaves view and on when it returns, by adding two
 * handlers to the object's VisibleEvent relay. Start does all the wiring; the switching itself is
 * left to VisibilityGate.
 */
#include "behaviours/AnimatorPlayAndStop.h"

#include "behaviours/VisibilityGate.h"
#include "behaviours/VisibleEvent.h"
#include "platform/anim/Animator.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"

namespace dino {

void AnimatorPlayAndStop::Start() {
    // Taken before the handlers are added: they read m_Animator when they run, not when they are
    // made.
    m_Animator = VisibilityGate::TakeAnimator(*this);
    VisibleEvent& relay = VisibleEvent::Get(gameObject());
    relay.Event_BecameInvisible.Add(*this, [this] { VisibilityGate::Switch(m_Animator, false); });
    relay.Event_BecameVisible.Add(*this, [this] { VisibilityGate::Switch(m_Animator, true); });
}

DINO_REGISTER(AnimatorPlayAndStop, Script) {
    t.Field("m_Animator", &AnimatorPlayAndStop::m_Animator);
}

}  // namespace dino
