/*
 * Remembers where each drop lies at Start and returns it there on request, at rest.
 */
#include "interactions/group2/SprayDrops.h"

#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/reflect/Registry.h"

namespace dino {

void SprayDrops::Start() {
    m_Homes.clear();
    // An empty entry still gets a place, so both lists keep the same indices.
    for (const Ref<SceneObject>& drop : _Drops)
        m_Homes.push_back(drop ? drop->transform().localPosition() : Vector3{});
}

void SprayDrops::PutDropsBack() {
    // Before Start has run there are no homes, and nothing moves.
    for (size_t i = 0; i < _Drops.size() && i < m_Homes.size(); ++i) {
        SceneObject* drop = _Drops[i].get();
        if (!drop) continue;
        if (RigidBody2D* body = drop->GetComponent<RigidBody2D>()) {
            body->setBodyType(RigidbodyType2D::Kinematic);
            // A kinematic body still moves by its velocity, so both speeds must be cleared.
            body->setVelocity({0, 0});
            body->setAngularVelocity(0);
        }
        drop->transform().setLocalPosition(m_Homes[i]);
    }
}

DINO_REGISTER(SprayDrops, Script) {
    t.Field("_Drops", &SprayDrops::_Drops);
    t.Method("PutDropsBack", &SprayDrops::PutDropsBack);
}

}  // namespace dino
