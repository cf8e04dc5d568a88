/*
 * Keeps a count of colliders inside the trigger and derives the sprite's colour from it after
 * every enter and exit, so with two inside, one leaving keeps the tint.
 */
#include "examples/ExampleTriggerTint.h"

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"

namespace dino {

void ExampleTriggerTint::Awake() {
    // Remembered before any tint is applied, since Apply puts this colour back once the count is
    // zero.
    if (auto* r = gameObject().GetComponent<SpriteRenderer>()) normal_ = r->color;
}

void ExampleTriggerTint::OnTriggerEnter2D(Collider2D& other) {
    ++inside;
    ++entered;
    Log::Info(other.gameObject().name() + " entered " + gameObject().name());
    Apply();
}

void ExampleTriggerTint::OnTriggerExit2D(Collider2D&) {
    if (inside > 0) --inside;
    Apply();
}

void ExampleTriggerTint::Apply() {
    if (auto* r = gameObject().GetComponent<SpriteRenderer>()) r->color = inside > 0 ? tint : normal_;
}

DINO_REGISTER(ExampleTriggerTint, Script) {
    t.Field("tint", &ExampleTriggerTint::tint);
}

}  // namespace dino
