/*
 * Reacts to the dinosaur inside a trigger area according to its controller's state. Start looks
 * the controller up, and without it the stay handler does nothing. During a stay, DragEnd disables
 * the floor collider, while any other state except Drag raises the angular drag.
 */
#include "player/Adjust.h"

#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/reflect/Registry.h"
#include "player/Player_Controller.h"

namespace dino {

void Adjust::Start() {
    if (SceneObject* p = SceneObject::FindWithTag("Player"))
        m_PlayerControl = p->GetComponent<Player_Controller>();
}

void Adjust::OnTriggerStay2D(Collider2D& other) {
    const Player_Controller* pc = m_PlayerControl.get();
    if (!pc || !other.CompareTag("Player")) return;
    if (pc->_State == State::DragEnd) {
        if (Collider2D* floor = _FloorCollider.get()) floor->setEnabled(false);
    } else if (pc->_State != State::Drag) {
        if (RigidBody2D* rb = other.attachedRigidbody()) rb->setAngularDrag(kStandingAngularDrag);
    }
}

void Adjust::OnTriggerExit2D(Collider2D& other) {
    // Leaving undoes both changes whatever the state is, and does not need the controller.
    if (!other.CompareTag("Player")) return;
    if (Collider2D* floor = _FloorCollider.get()) floor->setEnabled(true);
    if (RigidBody2D* rb = other.attachedRigidbody()) rb->setAngularDrag(kNormalAngularDrag);
}

DINO_REGISTER(Adjust, Script) {
    t.Field("_FloorCollider", &Adjust::_FloorCollider);
    t.Field("m_PlayerControl", &Adjust::m_PlayerControl);
}

}  // namespace dino
