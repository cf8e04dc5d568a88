/*
 * Finds the contact relay on an object, adding one when there is none, so callers share it.
 */
#include "interactions/Collider2DEvent.h"

#include "platform/object/SceneObject.h"

namespace dino {

Collider2DEvent& Collider2DEvent::Get(SceneObject& go) {
    if (auto* relay = go.GetComponent<Collider2DEvent>()) return *relay;
    return *go.AddComponent<Collider2DEvent>();
}

}  // namespace dino
