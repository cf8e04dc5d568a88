/*
 * Hands a script the Animator of its own object, already matched to the renderer's current
 * visibility, and later switches such a reference on or off.
 */
#include "behaviours/VisibilityGate.h"

#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"
#include "platform/render/Renderer.h"

namespace dino {

Ref<Animator> VisibilityGate::TakeAnimator(Script& script) {
    SceneObject& go = script.gameObject();
    auto* animator = go.GetComponent<Animator>();
    if (!animator) {
        Log::Warning(script.typeName() + " on '" + go.path() + "': no Animator on the object");
        return nullptr;
    }
    const auto* renderer = go.GetComponent<Renderer>();
    // An object without a Renderer counts as unseen, so its animator is switched off.
    animator->setEnabled(renderer && renderer->isVisible());
    return animator;
}

// An empty reference is ignored, so a null from TakeAnimator can be passed in.
void VisibilityGate::Switch(const Ref<Animator>& animator, bool on) {
    if (Animator* a = animator.get()) a->setEnabled(on);
}

}  // namespace dino
