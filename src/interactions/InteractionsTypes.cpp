// Reflection of the contact relay: it has no fields (handlers are added in code), but scenes and the
// validator know the type by name.
#include "interactions/Collider2DEvent.h"
#include "platform/reflect/Registry.h"

namespace dino {

DINO_REGISTER(Collider2DEvent, Script) {}

}  // namespace dino
