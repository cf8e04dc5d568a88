#include "behaviours/Collider2DEvent.h"

#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"

namespace dino {

Collider2DEvent& Collider2DEvent::Get(SceneObject& go) {
    if (auto* relay = go.GetComponent<Collider2DEvent>()) return *relay;
    return *go.AddComponent<Collider2DEvent>();
}

// No fields (handlers are added in code), but scenes and the validator know the type by name.
DINO_REGISTER(Collider2DEvent, Script) {}

}  // namespace dino
