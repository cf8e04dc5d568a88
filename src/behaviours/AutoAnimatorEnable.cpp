#include "behaviours/AutoAnimatorEnable.h"

#include "behaviours/VisibilityGate.h"
#include "platform/anim/Animator.h"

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

}  // namespace dino
