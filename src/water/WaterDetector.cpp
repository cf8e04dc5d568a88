/*
 * Turns a body entering or leaving one segment's trigger into a push on the parent water, which
 * decides how strongly its surface reacts.
 */
#include "water/WaterDetector.h"

#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/reflect/Registry.h"
#include "water/Water.h"

namespace dino {

void WaterDetector::Start() {
    Bind();
}

void WaterDetector::Bind() {
    m_Transform = &transform();
    SceneObject* parent = gameObject().parent();
    m_Water = parent ? parent->GetComponent<Water>() : nullptr;
}

void WaterDetector::OnTriggerEnter2D(Collider2D& other) {
    SplashWith(other);
}
void WaterDetector::OnTriggerExit2D(Collider2D& other) {
    SplashWith(other);
}

void WaterDetector::SplashWith(Collider2D& other) {
    // A detector made during a frame can hear contacts before its first step.
    if (!m_Water) Bind();
    RigidBody2D* body = other.attachedRigidbody();
    if (!body || !m_Water || !m_Transform) return;
    // Splash takes x in the water's own space, hence the local position. At width 10 and 50
    // segments the first detector sits at -4.9, midway between nodes 0 and 1.
    m_Water->Splash(m_Transform->localPosition().x, body->velocity());
}

DINO_REGISTER(WaterDetector, Script) {}

}  // namespace dino
