// Reflection of the shared interaction bases: no scene fields of their own (every interaction
// declares its own), but derived scripts register under them.
#include "interactions/pattern/HintInteraction.h"
#include "interactions/pattern/InteractionEvent.h"
#include "platform/reflect/Registry.h"

namespace dino {

DINO_REGISTER(InteractionEvent, Script) {}
DINO_REGISTER(HintInteraction, InteractionEvent) {}

}  // namespace dino
