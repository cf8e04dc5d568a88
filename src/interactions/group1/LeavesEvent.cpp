/*
 * Plays the leaves' flap as a sequence, so the pauses between them do not block the caller.
 */
#include "interactions/group1/LeavesEvent.h"

#include "platform/anim/Animator.h"
#include "platform/math/Random.h"
#include "platform/reflect/Registry.h"

namespace dino {

namespace {
// The leaf's state (assets/anim/slide_leaf.json).
constexpr const char* kFlapState = "Leaves_Flap";
}  // namespace

void LeavesEvent::OpenLeavesAni() {
    StartSequence(IE_Flap());
}

Co LeavesEvent::IE_Flap() {
    for (size_t i = 0; i < _Leaves.size(); ++i) {
        // The toss gives 0 or 1, since the upper bound is left out; three leaves thus take 0.3 to
        // 0.6 s to start.
        co_await WaitSeconds(Random::Range(0, 2) == 0 ? 0.1f : 0.2f);
        Animator* leaf = _Leaves[i].get();
        if (!leaf) continue;  // a leaf gone meanwhile: the others still flap
        leaf->speed = kFlapSpeed;
        leaf->Play(kFlapState);
    }
}

DINO_REGISTER(LeavesEvent, Script) {
    t.Field("_Leaves", &LeavesEvent::_Leaves);
    t.Method("OpenLeavesAni", &LeavesEvent::OpenLeavesAni);
}

}  // namespace dino
