/*
 * Gives an animation clip parameterless methods to call by their registered names, for switching
 * this object's sprite between two fixed sorting orders and for playing a sound.
 */
#include "interactions/group3/SleepEvent.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"

namespace dino {

void SleepEvent::ChangeSprite35() {
    SetOrder(35);
}

void SleepEvent::ChangeSprite40() {
    SetOrder(40);
}

void SleepEvent::SetOrder(int order) {
    // The order is absolute, so a repeated call changes nothing; without a sprite it is skipped.
    if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) sprite->sortingOrder = order;
}

void SleepEvent::SleepAudio() {
    if (MgrAudio* audio = App::MgrAudio()) audio->Play("snoring_loop", false, 1, 1);
}

DINO_REGISTER(SleepEvent, Script) {
    t.Method("ChangeSprite35", &SleepEvent::ChangeSprite35);
    t.Method("ChangeSprite40", &SleepEvent::ChangeSprite40);
    t.Method("SleepAudio", &SleepEvent::SleepAudio);
}

}  // namespace dino
