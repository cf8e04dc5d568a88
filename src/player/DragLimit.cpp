#include "player/DragLimit.h"

#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/reflect/Registry.h"
#include "player/PlayerDragObject.h"
#include "player/Player_Controller.h"

namespace dino {

void DragLimit::Start() {
    m_Player = SceneObject::FindWithTag("Player");
    if (SceneObject* p = m_Player.get()) {
        m_UIDragObject = p->GetComponent<PlayerDragObject>();
        m_PlayerControl = p->GetComponent<Player_Controller>();
    }
}

void DragLimit::OnTriggerStay2D(Collider2D& other) {
    PlayerDragObject* h = m_UIDragObject.get();
    Player_Controller* pc = m_PlayerControl.get();
    if (!h || !pc || !m_Player) return;
    if (h->_IsMove && other.CompareTag("Player_Foot")) HoldAtLine();
    if (!h->_IsMove && other.CompareTag("Player") && pc->_ControlMode == ControlMode::PlayerControl) Drop();
}

// The held dinosaur slides along the line and lifts off it a little instead of crossing it; the
// handle leaves the step to this area meanwhile.
void DragLimit::HoldAtLine() {
    PlayerDragObject& h = *m_UIDragObject;
    const bool down = _Modle == Modle::DownLimit;
    const bool crossing = down ? h._MoveDelta.y < 0 : h._MoveDelta.y > 0;
    h._isLimit = crossing;
    if (!crossing) return;
    h._MoveDelta.y = down ? kSlideLift : -kSlideLift;
    Transform& t = m_Player->transform();
    t.setPosition(t.position() + h._MoveDelta);
}

// Resting inside: it drops through, as after a release, until a floor catches it.
void DragLimit::Drop() {
    Player_Controller& pc = *m_PlayerControl;
    m_Player->transform().setLocalRotation({});
    if (RigidBody2D* rb = pc.Rigidbody()) {
        rb->setFreezeRotation(true);
        rb->setBodyType(RigidbodyType2D::Dynamic);
        rb->setGravityScale(kDropGravity);
    }
    pc.SetCollidersTrigger(true);
    pc._State = State::DragEnd;
}

DINO_REGISTER(DragLimit, Script) {
    t.Field("_Modle", &DragLimit::_Modle);
    t.Field("m_UIDragObject", &DragLimit::m_UIDragObject);
    t.Field("m_PlayerControl", &DragLimit::m_PlayerControl);
    t.Field("m_Player", &DragLimit::m_Player);
}

}  // namespace dino
