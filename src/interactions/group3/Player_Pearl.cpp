#include "interactions/group3/Player_Pearl.h"

#include <algorithm>

#include "core/App.h"
#include "core/MgrAudio.h"
#include "interactions/pattern/DiveTo.h"
#include "interactions/pattern/LoadAnimation.h"
#include "interactions/pattern/WaterAt.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/motion/Motion.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player_Controller.h"
#include "water/FloatingObject.h"
#include "water/Water.h"

namespace dino {

namespace {
// The load object and the states it and the shell play (assets/anim/player_pearl.json, pearl_shell.json).
constexpr const char* kPearlLoad = "player_pearl_load";
constexpr const char* kPearlLoadState = "Player_Pearl";
constexpr const char* kShellOpen = "Pearl";
constexpr const char* kShellRest = "Empty";
constexpr const char* kDivingLoop = "diving_loop";
constexpr float kUprightSeconds = 0.5f;  // turning level again at the target
// A floating dinosaur bobs with its body centre a little over the surface: it still swims.
constexpr float kOverSurface = 0.6f;

}  // namespace

void Player_Pearl::Init() {
    if (!InitInteraction()) return;  // logs each unset field; the hint then does nothing
    // Taps count only from a swimming dinosaur the child has in hand: not on land, not asleep behind
    // a double, not while another play or a finger moves it.
    AddDiveHint(
        *_Button, _Water, _LoadLeft->transform(), "_LoadLeft", m_FloatingObject,
        [this] { return Swimming(); }, [this] { OnClickButtonEvent(); });
}

bool Player_Pearl::Swimming() const {
    return m_PlayerControl && _Water && m_PlayerControl->_IdleState == IdleState::SwimIdle &&
           WaterHolds(*_Water, m_Player->transform().position(), kOverSurface);
}

void Player_Pearl::OnClickButtonEvent() {
    if (!Ready() || hintCount() == 0 || m_Running) return;
    StopAllSequences();  // the settling of the dive before, cut short
    m_Running = true;
    m_OpenPassiveTrigger = false;
    Hint().Hide();
    HandToSystem();
    m_PlayerControl->_State = State::Dive;
    m_PlayerControl->ChangePlayerSprierLayer(kDiveLayer);
    RigidBody2D& body = *m_PlayerControl->Rigidbody();
    body.setBodyType(RigidbodyType2D::Kinematic);
    body.setVelocity({0, 0});
    SetWaterInteraction(_Water.get(), false);
    // The farther target: the dinosaur swims over the shell on its way down.
    const bool nearerLeft =
        DistanceToPlayer(_LoadLeft->transform()) < DistanceToPlayer(_LoadRight->transform());
    m_Right = nearerLeft;
    m_Left = !nearerLeft;
    m_Target = &(m_Right ? _LoadRight : _LoadLeft)->transform();
    m_PlayerControl->_isDive = true;
    // Whatever the dive changed comes back however it ends (a give-up included); the normal end
    // sets the same.
    UntilDone([this] {
        SetWaterInteraction(_Water.get(), true);
        if (m_FloatingObject) m_FloatingObject->_FixRotation = true;
    });
    StartSequence(IE_Dive());
}

Co Player_Pearl::IE_Dive() {
    co_await WaitSeconds(kHideSeconds);
    m_PlayerControl->_State = State::None;
    if (_Water) _Water->_Type = Water::Type::Animation;
    m_PlayerControl->_IdleState = IdleState::SwimIdle;
    m_PlayerControl->_PlayerAudio(PlayerAudio::Stop);
    const StraightDive::Step step = co_await DiveTo(m_PlayerControl, m_Target,
                                                    {.speed = m_Speed,
                                                     .minDis = m_MinDis,
                                                     .turnSeconds = kTurnSeconds,
                                                     .diving = &m_Dive,
                                                     .dir = &m_Dir,
                                                     .eachStep = [this] { KeepDiving(); }});
    if (step != StraightDive::Step::Arrived) {
        // The dinosaur floats where it stopped, the hint shows again.
        GiveUp(DiveFailure(step, m_Target.get()));
        co_return;
    }
    ArriveAtTarget();
    const bool loaded = co_await IE_ArriveTarget();
    if (!loaded) co_return;
    co_await IE_RestPlayer();
}

// A dinosaur dropped onto the hint from above dives in through the surface, and the water's entry
// takes it for a swimmer that fell in: the water's modes, the state and the order come back.
void Player_Pearl::KeepDiving() {
    if (_Water) {
        _Water->_UsePhysics = false;
        _Water->_Type = Water::Type::Animation;
    }
    m_PlayerControl->_State = State::None;
    if (m_PlayerControl->m_PlayerSp && m_PlayerControl->m_PlayerSp->sortingOrder != kDiveLayer)
        m_PlayerControl->ChangePlayerSprierLayer(kDiveLayer);
}

// Exactly on the target, whatever this step's move did.
void Player_Pearl::ArriveAtTarget() {
    RigidBody2D& body = *m_PlayerControl->Rigidbody();
    body.setBodyType(RigidbodyType2D::Kinematic);
    m_Player->transform().setLocalScale({kFaceLeft, 1, 1});
    const Vector3 target = m_Target->position();
    body.MovePosition({target.x, target.y});
    m_Player->transform().setPosition(target);
    Motion::RotateTo(*m_Player, {0, 0, 0}, kUprightSeconds);
    m_Dive = false;
}

Task<bool> Player_Pearl::IE_ArriveTarget() {
    co_await WaitSeconds(kLoadDelay);
    MgrAudio& audio = *App::MgrAudio();
    if (audio.IsPlaying(kDivingLoop)) audio.Stop(kDivingLoop);
    StopPlayer();
    _LoadPlayerPearl = co_await CreateLoad(&m_Target->gameObject(), kPearlLoad);
    if (!_LoadPlayerPearl) co_return false;  // gave up: control and the water's modes are back
    m_LoadPlayerPearlAni = StartLoad(*_LoadPlayerPearl, kPearlLoadState);
    _PearlAni->Play(kShellOpen);
    HidePlayer();
    co_return true;
}

void Player_Pearl::LimitCamera(const Transform& target) {
    const Vector2 limited = InteractionEvent::LimitCamera(target.position());
    X = limited.x;
    Y = limited.y;
}

Co Player_Pearl::IE_RestPlayer() {
    co_await WaitSeconds(kHugSeconds);
    const Transform& end = m_Left ? *_LeftEnd : *_RightEnd;
    const float facing = m_Left ? kFaceRight : kFaceLeft;
    SetCameraFollow(false);
    LimitCamera(end);
    GlideCamera(Vector3{X, Y, 0}, kGlideSeconds);  // keeps the camera's own z

    co_await WaitSeconds(kShowDelay);
    PlacePlayer(end, facing);
    m_Left = m_Right = false;
    m_Player->SetActive(true);
    ReleaseLoad(_LoadPlayerPearl);
    m_LoadPlayerPearlAni = nullptr;
    _PearlAni->Play(kShellRest);
    Hint().Show();
    // The camera follows again, control back, the body dynamic; the water floats it up.
    FinishPlay();
    m_PlayerControl->_isDive = true;
    m_FloatingObject->_FixRotation = true;
    SetWaterInteraction(_Water.get(), true);
    MgrAudio& audio = *App::MgrAudio();
    audio.Play(kDivingLoop, false, 1, 1);

    co_await WaitSeconds(kSettleSeconds);
    if (audio.IsPlaying(kDivingLoop)) audio.Stop(kDivingLoop);
    audio.Play("water-splash_out", false, 1, 1);
    m_PlayerControl->_isDive = false;
    m_PlayerControl->ChangePlayerSprierLayer(Player_Controller::kLandedLayer);
}

void Player_Pearl::OnPlayEnded() {
    m_Running = false;
    m_Dive = false;
    HintInteraction::OnPlayEnded();
}

void Player_Pearl::OnGiveUp() {
    HintInteraction::OnGiveUp();  // the hint shows again
    Motion::Stop(*m_Player);
    m_Player->transform().setLocalRotation(Quaternion::Identity());
    m_PlayerControl->_isDive = false;
    m_PlayerControl->ChangePlayerSprierLayer(Player_Controller::kLandedLayer);
    m_Left = m_Right = false;
    if (_PearlAni) _PearlAni->Play(kShellRest);
    MgrAudio& audio = *App::MgrAudio();
    if (audio.IsPlaying(kDivingLoop)) audio.Stop(kDivingLoop);
}

DINO_REGISTER(Player_Pearl, HintInteraction) {
    using Self = Player_Pearl;
    t.Field("_Button", &Self::_Button);
    t.Field("_LoadLeft", &Self::_LoadLeft);
    t.Field("_LoadRight", &Self::_LoadRight);
    t.Field("_LeftEnd", &Self::_LeftEnd);
    t.Field("_RightEnd", &Self::_RightEnd);
    t.Field("_PearlAni", &Self::_PearlAni);
    t.Field("_Water", &Self::_Water);
    t.Field("_LoadPlayerPearl", &Self::_LoadPlayerPearl);
    t.Field("m_FloatingObject", &Self::m_FloatingObject);
    t.Field("m_Target", &Self::m_Target);
    t.Field("m_LoadPlayerPearlAni", &Self::m_LoadPlayerPearlAni);
    t.Field("m_Dir", &Self::m_Dir);
    t.Field("m_Dive", &Self::m_Dive);
    t.Field("m_Left", &Self::m_Left);
    t.Field("m_Right", &Self::m_Right);
    t.Field("m_Speed", &Self::m_Speed);
    t.Field("X", &Self::X);
    t.Field("Y", &Self::Y);
    t.Method("OnClickButtonEvent", &Self::OnClickButtonEvent);
}

}  // namespace dino
