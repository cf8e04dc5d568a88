/*
 * Keeps the list of enabled animators and evaluates a copy of it each frame, so that changes
 * during the pass leave the loop's iteration valid.
 */
#include "platform/anim/AnimationModule.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/time/Clock.h"

namespace dino {

AnimationModule* AnimationModule::Find() {
    return Engine::current ? Engine::current->FindModule<AnimationModule>() : nullptr;
}

void AnimationModule::Add(Animator& a) {
    // Removing first keeps one entry per animator and puts one that is added again at the end.
    Remove(a);
    animators_.emplace_back(&a);
}

void AnimationModule::Remove(Animator& a) {
    // Destroyed animators read empty; dropping them here keeps the list from growing.
    std::erase_if(animators_, [&](const Ref<Animator>& r) { return r.unsafeRaw() == &a || !r; });
}

void AnimationModule::OnAfterUpdate() {
    const float dt = Time::deltaTime();
    pass_ = animators_;
    for (auto& r : pass_)
        if (Animator* a = r.get()) a->Evaluate(dt);
    pass_.clear();
}

}  // namespace dino
