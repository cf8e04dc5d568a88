/*
 * Each physics step either records the current position as the return point or measures how far
 * the body has dropped below it, and PutBack restores the body once the limit is passed. Start
 * finds the controller on the same object; without one the step does nothing.
 */
#include "player/FallGuard.h"

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/reflect/Registry.h"
#include "player/Player_Controller.h"

namespace dino {

void FallGuard::Start() {
    m_Controller = gameObject().GetComponent<Player_Controller>();
    // Gives a return point to a dinosaur that falls before it has ever stood.
    m_LastStanding = transform().position();
    if (!m_Controller)
        Log::Warning("FallGuard on '" + gameObject().name() + "': no Player_Controller beside it");
}

bool FallGuard::Standing() const {
    const Player_Controller& pc = *m_Controller;
    const bool onFoot = pc._State == State::Stop || pc._State == State::Walk;
    // LandIdle is required, so floating in water does not move the return point.
    return onFoot && pc._CanControl && pc._IdleState == IdleState::LandIdle &&
           pc._ControlMode == ControlMode::PlayerControl;
}

void FallGuard::FixedUpdate() {
    if (!m_Controller || m_Controller->_ControlMode == ControlMode::SystemControl) return;
    if (m_Controller->_State == State::Drag) return;  // a finger has it: the drag keeps it on screen
    const Vector3 here = transform().position();
    if (Standing()) {
        m_LastStanding = here;
        return;
    }
    // With a limit of 12 and a last standing height of 2, this acts once y is below -10.
    if (here.y < m_LastStanding.y - _FallLimit) PutBack();
}

void FallGuard::PutBack() {
    const Vector3 from = transform().position();
    Log::Warning("The dinosaur fell out of the level at (" + std::to_string(from.x) + ", " +
                 std::to_string(from.y) + "); it is put back where it last stood (" +
                 std::to_string(m_LastStanding.x) + ", " + std::to_string(m_LastStanding.y) + ")");
    transform().setPosition(m_LastStanding);
    transform().setLocalRotation({});
    if (RigidBody2D* rb = m_Controller->Rigidbody()) {
        // Speed gathered in the fall would otherwise carry on from the restored position.
        rb->setVelocity({0, 0});
        rb->setAngularVelocity(0);
        rb->setGravityScale(Player_Controller::kLandGravity);
    }
    // Colliders left as triggers would let it sink through the floor again.
    m_Controller->SetCollidersTrigger(false);
    m_Controller->ChangePlayerSprierLayer(Player_Controller::kLandedLayer);
    m_Controller->_CanControl = true;
    m_Controller->GiveControlBack();
}

DINO_REGISTER(FallGuard, Script) {
    t.Field("_FallLimit", &FallGuard::_FallLimit);
}

}  // namespace dino
