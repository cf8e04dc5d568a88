#include "player/PlayerDragObject.h"

#include <algorithm>

#include "platform/motion/Motion.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/reflect/Registry.h"
#include "player/Player_Controller.h"

namespace dino {

void PlayerDragObject::OnEnable() {
    if (Player_Controller* pc = dragTarget().gameObject().GetComponent<Player_Controller>())
        m_PlayerController = pc;
}

Player_Controller* PlayerDragObject::Controller() {
    if (!m_PlayerController) OnEnable();  // the target may have got its controller after enabling
    return m_PlayerController.get();
}

bool PlayerDragObject::UnderPlayerControl() {
    const Player_Controller* pc = Controller();
    return pc && pc->_ControlMode == ControlMode::PlayerControl;
}

void PlayerDragObject::OnDragStep(Vector3 worldDelta) {
    if (!UnderPlayerControl()) return;  // an interaction holds the dinosaur: the finger moves nothing
    if (restrictWithinPanel) {
        UIDragObject::OnDragStep(worldDelta);
        return;
    }
    Player_Controller& pc = *Controller();
    // Held: weightless, upright and passing through everything until a floor or water takes it back.
    if (RigidBody2D* rb = pc.Rigidbody()) {
        rb->setFreezeRotation(true);
        rb->setGravityScale(0);
        pc.SetCollidersTrigger(true);
        rb->setVelocity({0, 0});
    }
    Motion::RotateUpdate(dragTarget().gameObject(), {0, 0, 0}, kRotateSeconds);

    const float ly = _LimitMoveDelta;
    const float lx = 2 * _LimitMoveDelta;
    _IsMove = true;
    _MoveDelta = {std::clamp(worldDelta.x, -lx, lx), std::clamp(worldDelta.y, -ly, ly), worldDelta.z};
    if (!_isLimit && _Move) MoveTarget(_MoveDelta);
}

void PlayerDragObject::OnPressRelease() {
    Player_Controller* pc = Controller();
    if (!pc) {
        EndPress();
        return;
    }
    // Under system control the release is not recorded: the press stays open until a finger lifts
    // again under the child's control.
    if (pc->_ControlMode != ControlMode::PlayerControl) return;
    EndPress();
    if (RigidBody2D* rb = pc->Rigidbody()) {
        rb->setFreezeRotation(false);
        rb->setGravityScale(Player_Controller::kLandGravity);
    }
    _IsMove = false;
    _isLimit = false;
    pc->_CanControl = false;
}

DINO_REGISTER(PlayerDragObject, UIDragObject) {
    t.Field("m_PlayerController", &PlayerDragObject::m_PlayerController);
    t.Field("_LimitMoveDelta", &PlayerDragObject::_LimitMoveDelta);
    t.Field("_IsMove", &PlayerDragObject::_IsMove);
    t.Field("_MoveDelta", &PlayerDragObject::_MoveDelta);
    t.Field("_isLimit", &PlayerDragObject::_isLimit);
    t.Field("_Move", &PlayerDragObject::_Move);
}

}  // namespace dino
