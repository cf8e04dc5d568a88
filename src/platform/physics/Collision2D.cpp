/*
 * Both lookups go through the incoming collider's handle and give null once it no longer resolves.
 */
#include "platform/physics/Collision2D.h"

#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"

namespace dino {

RigidBody2D* Collision2D::rigidbody() const {
    Collider2D* c = collider_.get();
    // Also null for a live collider standing on its own static body.
    return c ? c->attachedRigidbody() : nullptr;
}

SceneObject* Collision2D::gameObject() const {
    Collider2D* c = collider_.get();
    return c ? &c->gameObject() : nullptr;
}

}  // namespace dino
