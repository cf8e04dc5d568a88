#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/reflect/Required.h"

namespace dino {

// The far end of a portal pair, in a room of its own: its entrance, its arrow and the portal
// animation copied there. A template cannot refer to another template's objects, so the
// PortalEvent in the other room finds this marker by its type at start and takes its three
// objects for its own lower end (the one scene of a level holds at most one such far end).
class PortalEnd : public Script {
    DINO_COMPONENT(PortalEnd)
  public:
    Required<Ref<SceneObject>> _Enter;     // the entrance: start area of the arrow, where it stands
    Required<Ref<SceneObject>> _Arrow;     // its hint button
    Required<Ref<SceneObject>> _PortalPr;  // the portal animation copied there (inactive original)
};

}  // namespace dino
