// Reflection of the touch part of the UI toolkit: what scenes and templates set on touch cameras,
// drag objects, listeners and the gesture recognizer.
#include "platform/reflect/Registry.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIDragObject.h"
#include "platform/ui/UIEventListener.h"

namespace dino {

DINO_REGISTER(UICamera, Component) {
    t.Field("eventReceiverMask", &UICamera::eventReceiverMask);
    t.Field("dragThreshold", &UICamera::dragThreshold);
}

DINO_REGISTER(UIDragObject, Script) {
    t.Field("target", &UIDragObject::target);
    t.Field("dragMovement", &UIDragObject::dragMovement);
    t.Field("momentumAmount", &UIDragObject::momentumAmount);
    t.Field("momentumDamping", &UIDragObject::momentumDamping);
    t.Field("restrictWithinPanel", &UIDragObject::restrictWithinPanel);
    t.Field("panelRect", &UIDragObject::panelRect);
}

// Their handler lists are code, not data: a copy starts with empty lists.
DINO_REGISTER(UIEventListener, Script) {}
DINO_REGISTER(GestureRecognizer, Script) {}

}  // namespace dino
