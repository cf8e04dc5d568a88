#include "interactions/group3/Player_PlayBall.h"

#include "behaviours/VisibleEvent.h"
#include "core/App.h"
#include "core/MgrTool.h"
#include "interactions/pattern/LoadAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"
#include "player/Player_Controller.h"
#include "player/camera/CameraFollow.h"

namespace dino {

namespace {
// The load object and its states (assets/anim/player_playball.json), and the scene dragon's idles
// (assets/anim/wubodragon.json); the validator checks them against their controllers.
constexpr const char* kPlayBallLoad = "player_playball_load";
constexpr const char* kPlayState = "Player_PlayBall";
constexpr const char* kNoBallIdle = "WuboDragon_Idle0";
constexpr const char* kIdle1 = "WuboDragon_Idle01";
constexpr const char* kIdle2 = "WuboDragon_Idle02";
}  // namespace

void Player_PlayBall::Init() {
    if (!InitInteraction()) return;  // logs each unset field; the dragon then stands still
    m_ScenePlayBallAni = gameObject().GetComponent<Animator>();
    if (!m_ScenePlayBallAni)
        Log::Warning("Player_PlayBall on '" + gameObject().path() +
                     "' has no Animator; the dragon will not idle");

    // Both timers, once each, calling through a handle: they outlive this script if the script alone goes.
    if (MgrTool* tool = App::MgrTool()) {
        Ref<Player_PlayBall> self(this);
        tool->RandomMethod(
            gameObject(),
            [self] {
                if (self) self->RandomIdle(Random::Range(1, 3));
            },
            kIdleMin, kIdleMax);
        tool->RandomMethod(
            gameObject(),
            [self] {
                if (self) self->NoBallIdle();
            },
            kNoBallIdleMin, kNoBallIdleMax);
    }

    VisibleEvent& seen = VisibleEvent::Get(*_BallVisible);
    seen.Event_BecameInvisible.Add(*this, [this] { ResetBall(); });
    seen.Event_BecameVisible.Add(*this, [this] {
        if (Animator* a = m_ScenePlayBallAni.get()) a->setEnabled(true);
    });

    AddHint(
        *_Button,
        {.startArea = _Trigger.get(),
         .armOnStay = true,
         .condition =
             [this] { return m_IsDetection && m_PlayerControl->_ControlMode == ControlMode::PlayerControl; },
         .pulse = true},
        [this] { OnClickButtonEvent(); });
}

void Player_PlayBall::RandomIdle(int pick) {
    if (m_State != WuboDragonState::Idle) return;
    if (Animator* a = m_ScenePlayBallAni.get()) a->Play(pick == 1 ? kIdle1 : kIdle2);
}

void Player_PlayBall::NoBallIdle() {
    if (m_State != WuboDragonState::NoBallIdle) return;
    if (Animator* a = m_LoadPlayBallAni.get()) a->Play(kNoBallIdle);  // gone with its load object: nothing
}

void Player_PlayBall::ResetBall() {
    if (m_Playing || !Ready()) return;
    m_IsDetection = true;
    m_State = WuboDragonState::Idle;
    if (Animator* a = m_ScenePlayBallAni.get()) a->setEnabled(false);  // until the ball is seen again
    ReleaseLoad(m_LoadPlayBall);
    m_LoadPlayBallAni = nullptr;
    _WuboDragon->SetActive(true);
    Hint().Rearm();  // feet already in the area see the hint at once
}

void Player_PlayBall::OnClickButtonEvent() {
    if (!Ready() || m_Playing) return;  // a drop's delayed start while a game runs
    StartSequence(IE_PlayBall());
}

Vector3 Player_PlayBall::FollowView(Vector3 at, float east) const {
    return {at.x + east + m_CameraFollow->_XOffset, at.y + m_CameraFollow->_YOffset, at.z};
}

Co Player_PlayBall::IE_PlayBall() {
    m_Playing = true;
    m_IsDetection = false;
    Hint().Hide();
    HandToSystem();
    const bool arrived = co_await WalkTo(_StartPos->transform(), kFaceRight);
    if (!arrived) co_return;  // gave up: control is back, the hint shows again
    m_State = WuboDragonState::PlayBall;

    m_LoadPlayBall = co_await CreateLoad(&gameObject(), kPlayBallLoad);
    if (!m_LoadPlayBall) co_return;  // gave up: the dinosaur shown where it stands, the dragon idles again
    m_LoadPlayBallAni = StartLoad(*m_LoadPlayBall, kPlayState);
    _WuboDragon->SetActive(false);  // the load object's dragon stays after the game, until the reset
    co_await IE_PlayAni();
}

Co Player_PlayBall::IE_PlayAni() {
    const Vector3 start = _StartPos->transform().position();
    co_await WaitSeconds(kHideDelay);
    HidePlayer();
    SetCameraFollow(false);
    GlideCamera(FollowView(start, kCameraOut), kGlideOutSeconds);

    co_await WaitSeconds(kGameSeconds);
    ShowPlayerAt(_EndPos->transform(), kFaceRight);
    StopPlayer();
    GlideCamera(FollowView(_EndPos->transform().position()), kGlideBackSeconds);

    co_await WaitSeconds(kControlDelay);
    m_State = WuboDragonState::NoBallIdle;
    KeepLoad(m_LoadPlayBall);  // its dragon idles on without the ball until the reset
    FinishPlay();              // the camera following, control back
}

// A give-up (a walk that got nowhere, a template that never came): the scene dragon plays on with its
// ball and the hint may come back.
void Player_PlayBall::OnGiveUp() {
    m_State = WuboDragonState::Idle;
    m_IsDetection = true;
    _WuboDragon->SetActive(true);
    HintInteraction::OnGiveUp();
}

void Player_PlayBall::OnPlayEnded() {
    HintInteraction::OnPlayEnded();
    m_Playing = false;
}

DINO_REGISTER(Player_PlayBall, HintInteraction) {
    using Self = Player_PlayBall;
    t.Field("_WuboDragon", &Self::_WuboDragon);
    t.Field("_BallVisible", &Self::_BallVisible);
    t.Field("_Button", &Self::_Button);
    t.Field("_Trigger", &Self::_Trigger);
    t.Field("_StartPos", &Self::_StartPos);
    t.Field("_EndPos", &Self::_EndPos);
    t.Field("m_LoadPlayBall", &Self::m_LoadPlayBall);
    t.Field("m_LoadPlayBallAni", &Self::m_LoadPlayBallAni);
    t.Field("m_ScenePlayBallAni", &Self::m_ScenePlayBallAni);
    t.Field("m_State", &Self::m_State);
    t.Field("m_IsDetection", &Self::m_IsDetection);
    t.Method("OnClickButtonEvent", &Self::OnClickButtonEvent);
    t.Method("ResetBall", &Self::ResetBall);
}

}  // namespace dino
