/*
 * Turns conditions on animators, tweens, moving objects and renderers into awaitable tasks. Each
 * predicate holds its own Ref copies and counts an emptied one as done, so a destroyed object
 * cannot keep a sequence waiting. Except in WaitUnseen, the Ref is tested again afterwards to give
 * the result.
 */
#include "interactions/pattern/KitWaits.h"

#include "behaviours/VisibleEvent.h"
#include "platform/anim/Animator.h"
#include "platform/motion/Motion.h"
#include "platform/motion/Tweener.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Renderer.h"

namespace dino {

// Each predicate is named before it is awaited (see the g++ note in Sequence.h).

Task<bool> WaitAnimationEvent(Ref<Animator> animator, std::string method) {
    // Counted before the wait, so earlier firings do not end it: with 2 already counted, it takes
    // a count of 3.
    const int before = animator ? animator->eventCount(method) : 0;
    WaitUntil fired(
        [animator, method, before] { return !animator || animator->eventCount(method) > before; });
    co_await fired;
    co_return static_cast<bool>(animator);
}

Task<bool> WaitStateEnd(Ref<Animator> animator, std::string state) {
    // A state not yet entered also ends the wait, and still yields true.
    WaitUntil ended([animator, state] {
        return !animator || !animator->IsInState(state) || !animator->IsPlaying() ||
               animator->normalizedTime() >= 1;
    });
    co_await ended;
    co_return static_cast<bool>(animator);
}

Task<bool> WaitTween(Ref<Tweener> tween) {
    WaitUntil finished([tween] { return !tween || !tween->enabled(); });
    co_await finished;
    co_return static_cast<bool>(tween);
}

Task<bool> WaitMotion(Ref<SceneObject> object) {
    WaitUntil still([object] { return !object || !Motion::IsMoving(*object); });
    co_await still;
    co_return static_cast<bool>(object);
}

Task<bool> WaitUnseen(std::vector<Ref<Renderer>> renderers) {
    // An empty list counts as unseen.
    WaitUntil unseen([renderers] {
        for (const Ref<Renderer>& r : renderers)
            if (r && r->isVisible()) return false;
        return true;
    });
    co_await unseen;
    co_return true;
}

void ResetWhenUnseen(const Object& owner, SceneObject& prop, std::function<void()> reset) {
    VisibleEvent::Get(prop).Event_BecameInvisible.Add(owner, std::move(reset));
}

}  // namespace dino
