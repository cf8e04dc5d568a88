#include "interactions/group3/Player_SpringEvent.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "interactions/pattern/LoadAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/reflect/Registry.h"
#include "platform/time/Clock.h"
#include "player/Player_Controller.h"

namespace dino {

namespace {
// The load object and its states, one a side (assets/anim/springevent_load.json), and the scene
// spring's state (assets/anim/spring.json); the validator checks them against their controllers.
constexpr const char* kSpringLoad = "springevent_load";
constexpr const char* kLoadStateLeft = "Player_SpringEvent";
constexpr const char* kLoadStateRight = "Player_SpringEventRight";
constexpr const char* kSpringState = "Player_SpringEvent";
}  // namespace

void Player_SpringEvent::Init() {
    // The island bobs from the level's start, whatever else the scene left out.
    m_Speed = kBobSpeed;
    m_Up = true;
    m_Down = false;
    m_Move = true;
    if (!InitInteraction()) return;  // logs each unset field; the spring then stays idle
    AddHint(*_Button,
            {.startArea = _Trigger.get(),
             .armOnStay = true,
             .condition = [this] { return m_PlayerControl->_ControlMode == ControlMode::PlayerControl; },
             .dropNeedsEnabled = true},
            [this] { OnClickButtonEvent(); });
}

RigidBody2D* Player_SpringEvent::IslandBody() const {
    RigidBody2D* body = _Island ? _Island->GetComponent<RigidBody2D>() : nullptr;
    return body && body->isKinematic() && body->enabled() ? body : nullptr;
}

void Player_SpringEvent::PlaceIsland(Vector3 p, bool teleport) {
    Transform& island = _Island->transform();
    RigidBody2D* body = IslandBody();
    if (!body || teleport) {
        island.setLocalPosition(p);
        if (body) body->setVelocity({0, 0});
        return;
    }
    // Moved through the step, the island carries the dinosaur standing on it; a transform moved
    // under it would sink into it or leave it hanging for a step, in and out of floor contact.
    const Transform* parent = island.parent();
    const Vector3 world = parent ? parent->TransformPoint(p) : p;
    body->MovePosition({world.x, world.y});
}

void Player_SpringEvent::IslandMove() {
    if (!m_Move || !_Island) return;
    Vector3 p = _Island->transform().localPosition();
    const float step = m_Speed * Time::fixedDeltaTime();
    bool down = m_Down;
    if (m_Up) {
        p.y += step;
        if (p.y > m_UpY) {
            m_Up = false;
            m_Down = true;
            down = true;  // back down in the same step: it never ends a step above m_UpY
        }
    }
    if (down) {
        p.y -= step;
        if (p.y < m_DownY) {
            m_Up = true;
            m_Down = false;
        }
    }
    PlaceIsland(p, false);
}

void Player_SpringEvent::IslandStop() {
    m_Move = false;
    if (_Island) PlaceIsland({0, _IslandStopY, 0}, true);
}

Vector3 Player_SpringEvent::FollowView() const {
    const Vector3 end = _EndTr->position();
    return {end.x + m_CameraFollow->_XOffset, end.y + m_CameraFollow->_YOffset, 0};
}

void Player_SpringEvent::OnClickButtonEvent() {
    IslandStop();
    StartSequence(IE_PlaySpring());
}

Co Player_SpringEvent::IE_PlaySpring() {
    Hint().Hide();
    UntilDone([this] { m_Move = true; });  // the island bobs on after every ending, give-ups too
    // The nearer start point, strictly: a dinosaur just as far from both jumps from the right.
    const bool left = NearerOf(*_LeftTr, *_RightTr) == Reached::First;
    m_Left = left;
    m_Right = !left;
    const bool arrived = co_await WalkTo(left ? *_LeftTr : *_RightTr, left ? kFaceRight : kFaceLeft);
    if (!arrived) co_return;  // gave up: control is back, the island bobs, the hint shows again
    m_Left = m_Right = false;
    co_await IE_ArriveTargetPos(left);
}

Co Player_SpringEvent::IE_ArriveTargetPos(bool left) {
    co_await WaitSeconds(kLoadDelay);
    m_LoadPlaySpring = co_await CreateLoad(&gameObject(), kSpringLoad);
    if (!m_LoadPlaySpring) co_return;  // gave up: the dinosaur shown where it stands, the island bobs
    m_LoadPlaySpringAni = StartLoad(*m_LoadPlaySpring, left ? kLoadStateLeft : kLoadStateRight);
    // Its first frame at once: the double is drawn on its side's start point from the frame it
    // appears in, not for a frame on the plate where the template rests.
    if (Animator* load = m_LoadPlaySpringAni.get()) load->Evaluate(0);
    _ScenePlaySpringAni->Play(kSpringState);
    HidePlayer();
    SetCameraFollow(false);
    GlideCamera(FollowView(), kCameraSeconds);
    co_await IE_Delaty(left);
}

Co Player_SpringEvent::IE_Delaty(bool left) {
    co_await WaitSeconds(kBoingDelay);
    if (MgrAudio* audio = App::MgrAudio()) audio->Play("spring_boing", false, 1, 1);

    co_await WaitSeconds(kLandDelay);
    ShowPlayerAt(*_EndTr, left ? kFaceRight : kFaceLeft);
    ReleaseLoad(m_LoadPlaySpring);

    co_await WaitSeconds(kControlDelay);
    FinishPlay();  // the island bobs on, the camera follows, control back
}

void Player_SpringEvent::OnPlayEnded() {
    m_Left = m_Right = false;
    m_LoadPlaySpringAni = nullptr;
    HintInteraction::OnPlayEnded();
}

DINO_REGISTER(Player_SpringEvent, HintInteraction) {
    using Self = Player_SpringEvent;
    t.Field("_Island", &Self::_Island);
    t.Field("_Button", &Self::_Button);
    t.Field("_Trigger", &Self::_Trigger);
    t.Field("_EndTr", &Self::_EndTr);
    t.Field("_LeftTr", &Self::_LeftTr);
    t.Field("_RightTr", &Self::_RightTr);
    t.Field("_ScenePlaySpringAni", &Self::_ScenePlaySpringAni);
    t.Field("_IslandStopY", &Self::_IslandStopY);
    t.Field("m_LoadPlaySpring", &Self::m_LoadPlaySpring);
    t.Field("m_LoadPlaySpringAni", &Self::m_LoadPlaySpringAni);
    t.Field("m_UpY", &Self::m_UpY);
    t.Field("m_DownY", &Self::m_DownY);
    t.Field("m_Speed", &Self::m_Speed);
    t.Field("m_Move", &Self::m_Move);
    t.Field("m_Up", &Self::m_Up);
    t.Field("m_Down", &Self::m_Down);
    t.Field("m_Left", &Self::m_Left);
    t.Field("m_Right", &Self::m_Right);
    t.Method("OnClickButtonEvent", &Self::OnClickButtonEvent);
}

}  // namespace dino
