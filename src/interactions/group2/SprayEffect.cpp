/*
 * Frees one drop to fall and plays that side's splash; both public methods differ only in the drop
 * and the sound they pass to LetGo.
 */
#include "interactions/group2/SprayEffect.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/reflect/Registry.h"

namespace dino {

void SprayEffect::RightSprayEffect() {
    LetGo(_Right.get(), "water-splash_out");
}

void SprayEffect::LeftSprayEffect() {
    LetGo(_Left.get(), "water-splash_in");
}

void SprayEffect::LetGo(SceneObject* drop, const char* clip) {
    // An unset drop and one without a body both end in the warning below.
    RigidBody2D* body = drop ? drop->GetComponent<RigidBody2D>() : nullptr;
    if (body)
        body->setBodyType(RigidbodyType2D::Dynamic);
    else
        Log::Warning("SprayEffect on " + gameObject().path() +
                     ": a drop without a RigidBody2D stays where it is");
    // The splash does not depend on the body: it plays even when no drop falls.
    if (MgrAudio* audio = App::MgrAudio()) audio->Play(clip, false, 1, 1);
}

DINO_REGISTER(SprayEffect, Script) {
    t.Field("_Left", &SprayEffect::_Left);
    t.Field("_Right", &SprayEffect::_Right);
    t.Method("RightSprayEffect", &SprayEffect::RightSprayEffect);
    t.Method("LeftSprayEffect", &SprayEffect::LeftSprayEffect);
}

}  // namespace dino
