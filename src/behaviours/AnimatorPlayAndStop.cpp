#include "behaviours/AnimatorPlayAndStop.h"

#include "behaviours/VisibleEvent.h"
#include "behaviours/VisibilityGate.h"
#include "platform/anim/Animator.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"

namespace dino {

void AnimatorPlayAndStop::Start() {
    m_Animator = VisibilityGate::TakeAnimator(*this);
    VisibleEvent& relay = VisibleEvent::Get(gameObject());
    Ref<AnimatorPlayAndStop> self = this;
    relay.Event_BecameInvisible += [self] {
        if (self) VisibilityGate::Switch(self->m_Animator, false);
    };
    relay.Event_BecameVisible += [self] {
        if (self) VisibilityGate::Switch(self->m_Animator, true);
    };
}

DINO_REGISTER(AnimatorPlayAndStop, Script) {
    t.Field("m_Animator", &AnimatorPlayAndStop::m_Animator);
}

}  // namespace dino
