// Reflection of the shared interaction bases: their run-time state under its usual names, which
// every interaction registered under them inherits (tests and tools read it by name). The scene
// fields are each interaction's own.
#include "interactions/pattern/HintInteraction.h"
#include "interactions/pattern/InteractionEvent.h"
#include "platform/motion/TweenScale.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"
#include "player/Player_Controller.h"
#include "player/camera/CameraFollow.h"

namespace dino {

DINO_REGISTER(InteractionEvent, Script) {
    t.Field("m_Player", &InteractionEvent::m_Player);
    t.Field("m_PlayerControl", &InteractionEvent::m_PlayerControl);
    t.Field("m_CameraFollow", &InteractionEvent::m_CameraFollow);
    t.Field("m_MinDis", &InteractionEvent::m_MinDis);
}

DINO_REGISTER(HintInteraction, InteractionEvent) {
    t.Field("m_ButtonCo", &HintInteraction::m_ButtonCo);
    t.Field("m_ButtonScale", &HintInteraction::m_ButtonScale);
    t.Field("m_Open", &HintInteraction::m_Open);
    t.Field("m_OpenPassiveTrigger", &HintInteraction::m_OpenPassiveTrigger);
    t.Method("OnClickButtonEvent", &HintInteraction::OnClickButtonEvent);
}

}  // namespace dino
