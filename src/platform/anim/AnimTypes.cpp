// Reflection of the animation components.
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/reflect/Registry.h"

namespace dino {

DINO_REGISTER(Animator, Component) {
    t.Field("runtimeAnimatorController", &Animator::runtimeAnimatorController);
    t.Field("speed", &Animator::speed);
}

}  // namespace dino
