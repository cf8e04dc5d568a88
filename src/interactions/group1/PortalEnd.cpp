/*
 * Registers the far end's three object references under their field names and adds no behaviour of
 * its own.
 */
#include "interactions/group1/PortalEnd.h"

#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"

namespace dino {

DINO_REGISTER(PortalEnd, Script) {
    t.Field("_Enter", &PortalEnd::_Enter);
    t.Field("_Arrow", &PortalEnd::_Arrow);
    t.Field("_PortalPr", &PortalEnd::_PortalPr);
}

}  // namespace dino
