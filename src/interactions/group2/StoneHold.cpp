/*
 * Switches a stone between held and falling, with its constraints as the only record of which.
 */
#include "interactions/group2/StoneHold.h"

#include "platform/physics/RigidBody2D.h"

namespace dino {

void HoldStone(RigidBody2D& body) {
    body.setVelocity({0, 0});
    body.setAngularVelocity(0);
    body.setConstraints(RigidbodyConstraints2D::FreezeAll);
    body.setBodyType(RigidbodyType2D::Kinematic);
}

void LetStoneGo(RigidBody2D& body) {
    body.setBodyType(RigidbodyType2D::Dynamic);
    body.setConstraints(RigidbodyConstraints2D::None);
    // A sleeping body would hang in place until something touched it.
    body.WakeUp();
}

// A partly constrained stone counts as let go.
bool StoneHeld(const RigidBody2D& body) {
    return body.constraints() == RigidbodyConstraints2D::FreezeAll;
}

}  // namespace dino
