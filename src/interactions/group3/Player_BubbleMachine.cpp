#include "interactions/group3/Player_BubbleMachine.h"

#include "interactions/pattern/LoadAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/motion/Motion.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"
#include "player/Player_Controller.h"
#include "player/camera/CameraFollow.h"

namespace dino {

namespace {
// The load object's state (assets/anim/player_bubblemachine.json).
constexpr const char* kRideState = "Player_BubbleMachine";
}  // namespace

void Player_BubbleMachine::Init() {
    if (!InitInteraction()) return;  // logs each unset field; the machine then stays idle
    // Shown on every step the feet stay in the area while the child has the dinosaur.
    AddHint(*_Button,
            {.startArea = &gameObject(),
             .armOnStay = true,
             .condition = [this] { return m_PlayerControl->_ControlMode == ControlMode::PlayerControl; },
             .dropNeedsEnabled = true,
             .pulse = true},
            [this] { OnClickButtonEvent(); });
}

void Player_BubbleMachine::OnClickButtonEvent() {
    if (!Ready() || m_Playing) return;  // a drop's delayed start while a ride runs
    StartSequence(IE_BubbleMachine());
}

Vector3 Player_BubbleMachine::ViewOf(Vector3 at) const {
    if (m_CameraFollow) at = {at.x + m_CameraFollow->_XOffset, at.y + m_CameraFollow->_YOffset, at.z};
    return at;
}

void Player_BubbleMachine::TurnRod(float degrees) {
    Motion::RotateBy(*_ControlRod, {0, 0, degrees}, kRodSeconds,
                     {.ease = EaseType::EaseOutQuad, .space = MotionSpace::Local});
}

Co Player_BubbleMachine::IE_BubbleMachine() {
    m_Playing = true;
    m_OpenPassiveTrigger = false;
    Hint().Hide();
    HandToSystem();
    // Strictly nearer: a dinosaur just as far from both rides from the right.
    const bool left = NearerOf(*_StartLeft, *_StartRight) == Reached::First;
    m_Left = left;
    m_Right = !left;
    m_Open = true;
    const bool arrived = co_await WalkTo(left ? *_StartLeft : *_StartRight, left ? kFaceRight : kFaceLeft);
    m_Left = m_Right = m_Open = false;
    if (!arrived) co_return;  // gave up: control is back, the hint shows again
    co_await IE_ArriveTargetPos(left);
}

Co Player_BubbleMachine::IE_ArriveTargetPos(bool left) {
    co_await WaitSeconds(kLoadDelay);
    SceneObject* parent = left ? _LoadLeftParent.get() : _LoadRightParent.get();
    m_LoadPlayerJump = co_await CreateLoad(parent, "player_bubblemachine_load");
    if (!m_LoadPlayerJump) co_return;  // gave up: the dinosaur is shown where it stands
    m_LoadPlayerJumpLeftAni = StartLoad(*m_LoadPlayerJump, kRideState);
    m_LoadPlayerJump->transform().setLocalPosition(kLoadOffset);
    HidePlayer();
    SetCameraFollow(false);
    co_await IE_Delaty(left);
}

Co Player_BubbleMachine::IE_Delaty(bool left) {
    const Transform& end = left ? *_EndLeft : *_EndRight;
    co_await WaitSeconds(kPullSeconds);
    TurnRod(-kRodTurn);
    // Where the follow will hold the view, so handing it back does not make it jump.
    GlideCamera(ViewOf(end.position()), kGlideSeconds);

    co_await WaitSeconds(kFloatSeconds);
    MovePlayerTo(end);  // the facing stays as it was set at the start point
    m_Player->SetActive(true);

    co_await WaitSeconds(kSwingSeconds);
    TurnRod(kRodTurn);

    co_await WaitSeconds(kSettleSeconds);
    ReleaseLoad(m_LoadPlayerJump);
    FinishPlay();  // control back, the camera following
}

void Player_BubbleMachine::OnPlayEnded() {
    HintInteraction::OnPlayEnded();
    m_Playing = false;
    m_Open = m_Left = m_Right = false;
    m_LoadPlayerJumpLeftAni = nullptr;
}

DINO_REGISTER(Player_BubbleMachine, HintInteraction) {
    using Self = Player_BubbleMachine;
    t.Field("_StartLeft", &Self::_StartLeft);
    t.Field("_StartRight", &Self::_StartRight);
    t.Field("_EndLeft", &Self::_EndLeft);
    t.Field("_EndRight", &Self::_EndRight);
    t.Field("_LoadLeftParent", &Self::_LoadLeftParent);
    t.Field("_LoadRightParent", &Self::_LoadRightParent);
    t.Field("_Button", &Self::_Button);
    t.Field("_ControlRod", &Self::_ControlRod);
    t.Field("m_LoadPlayerJump", &Self::m_LoadPlayerJump);
    t.Field("m_LoadPlayerJumpLeftAni", &Self::m_LoadPlayerJumpLeftAni);
    t.Field("m_Left", &Self::m_Left);
    t.Field("m_Right", &Self::m_Right);
    t.Method("OnClickButtonEvent", &Self::OnClickButtonEvent);
}

}  // namespace dino
