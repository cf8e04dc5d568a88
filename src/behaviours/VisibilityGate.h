#pragma once
#include "platform/object/Ref.h"

namespace dino {

class Animator;
class Script;

// What the two animator-by-visibility scripts share: taking and switching the animator.
struct VisibilityGate {
    // The animator on the script's object, switched off unless the object is already seen (a
    // script added to an object on screen would otherwise wait for it to leave and come back).
    // Null, after a warning naming the object, when there is none.
    static Ref<Animator> TakeAnimator(Script& script);
    static void Switch(const Ref<Animator>& animator, bool on);
};

}  // namespace dino
