/*
 * Switches the object's animator with the visibility callbacks the object itself receives. Start
 * must have taken the animator before a callback has one to switch; the switching goes through
 * VisibilityGate.
 */
#include "behaviours/AutoAnimatorEnable.h"

#include "behaviours/VisibilityGate.h"
#include "platform/anim/Animator.h"
#include "platform/reflect/Registry.h"

namespace dino {

void AutoAnimatorEnable::Start() {
    m_Animator = VisibilityGate::TakeAnimator(*this);
}

void AutoAnimatorEnable::OnBecameVisible() {
    VisibilityGate::Switch(m_Animator, true);
}

void AutoAnimatorEnable::OnBecameInvisible() {
    VisibilityGate::Switch(m_Animator, false);
}

DINO_REGISTER(AutoAnimatorEnable, Script) {
    t.Field("m_Animator", &AutoAnimatorEnable::m_Animator);
}

}  // namespace dino
