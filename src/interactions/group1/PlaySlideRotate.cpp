/*
 * Turns one object about its z axis on each physics step while a flag is set. Opening sets the
 * flag and closing clears it, which leaves the object at the angle it has reached.
 */
#include "interactions/group1/PlaySlideRotate.h"

#include "platform/math/Quaternion.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/time/Clock.h"

namespace dino {

void PlaySlideRotate::Open() {
    // Clears the angle the last spin stopped at, so each spin begins alike.
    if (Transform* t = Spun()) t->setLocalRotation(Quaternion::Identity());
    _IsRotate = true;
}

void PlaySlideRotate::Close() {
    _IsRotate = false;
}

void PlaySlideRotate::FixedUpdate() {
    if (!_IsRotate) return;
    if (Transform* t = Spun()) t->Rotate({0, 0, _Speed * Time::fixedDeltaTime()});
}

Transform* PlaySlideRotate::Spun() {
    return _Target ? &_Target->transform() : &gameObject().transform();
}

DINO_REGISTER(PlaySlideRotate, Script) {
    t.Field("_Speed", &PlaySlideRotate::_Speed);
    t.Field("_IsRotate", &PlaySlideRotate::_IsRotate);
    t.Field("_Target", &PlaySlideRotate::_Target);
    t.Method("Open", &PlaySlideRotate::Open);
    t.Method("Close", &PlaySlideRotate::Close);
}

}  // namespace dino
