/*
 * Pushes the cane's body sideways when the player enters its trigger; without a body, Start warns
 * and later touches do nothing.
 */
#include "interactions/group1/CaneTriggerEvent.h"

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/reflect/Registry.h"

namespace dino {

void CaneTriggerEvent::Start() {
    m_Body = gameObject().GetComponent<RigidBody2D>();
    if (!m_Body) Log::Warning("CaneTriggerEvent on " + gameObject().path() + ": no RigidBody2D to push");
}

void CaneTriggerEvent::OnTriggerEnter2D(Collider2D& other) {
    if (!m_Body || !other.CompareTag("Player")) return;
    const float dinoX = other.gameObject().transform().position().x;
    // With the dinosaur at x = 5 and the cane at x = 3, away is -1, so the default force is -100
    // along x.
    const float away = dinoX > transform().position().x ? -1.f : 1.f;
    m_Body->AddForce({away * m_Force, 0});
}

DINO_REGISTER(CaneTriggerEvent, Script) {
    t.Field("m_Force", &CaneTriggerEvent::m_Force);
}

}  // namespace dino
