#include "interactions/group3/Player_EnterCave.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "interactions/pattern/DiveTo.h"
#include "interactions/pattern/WaterAt.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/motion/Motion.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player_Controller.h"
#include "player/camera/CameraFollow.h"
#include "water/FloatingObject.h"
#include "water/Water.h"

namespace dino {

namespace {
constexpr const char* kDivingLoop = "diving_loop";

void StopDivingLoop() {
    MgrAudio& audio = *App::MgrAudio();
    if (audio.IsPlaying(kDivingLoop)) audio.Stop(kDivingLoop);
}
}  // namespace

void Player_EnterCave::Init() {
    if (!InitInteraction()) return;  // logs each unset field; the hint then does nothing
    // Taps count only from a swimming dinosaur the child has in hand; a drop onto the hint dives at once.
    AddDiveHint(
        *_Button, _Water, *_StartTr, "_StartTr", m_FloatingObject, [this] { return Swimming(); },
        [this] { OnClickButtonEvent(); });
}

bool Player_EnterCave::Swimming() const {
    return m_PlayerControl && (m_PlayerControl->_IdleState == IdleState::SwimIdle ||
                               m_PlayerControl->_WalkState == WalkState::SwimWalk);
}

// In front of the grass again, and no floating pose for the next swim.
void Player_EnterCave::LeaveCaveLook() {
    if (!m_PlayerControl) return;
    m_PlayerControl->ChangePlayerSprierLayer(Player_Controller::kLandedLayer);
    m_PlayerControl->_isDive = false;
}

void Player_EnterCave::OnClickButtonEvent() {
    if (!Ready() || hintCount() == 0 || m_Running) return;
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
    m_Target = _StartTr.get();
    m_PlayerControl->_isDive = true;
    // However the dive ends (a give-up included), the water and the dinosaur's look come back; the
    // normal end sets the same.
    UntilDone([this] {
        SetWaterInteraction(_Water.get(), true);
        if (m_FloatingObject) m_FloatingObject->_FixRotation = true;
        LeaveCaveLook();
    });
    StartSequence(IE_EnterCave());
}

Co Player_EnterCave::IE_EnterCave() {
    const bool down = co_await IE_Dive();
    if (!down) co_return;  // gave up: the dinosaur floats where it stopped, the hint shows again
    ArriveAt(*_StartTr);
    m_Player->transform().setLocalScale({kFaceLeft, 1, 1});
    Motion::RotateTo(*m_Player, {0, 0, 0}, kRightingSeconds);

    const bool in = co_await IE_AgainDive();
    if (!in) co_return;
    // Into the mouth: behind the rock cover, which hides it.
    ArriveAt(*_EnterTr);
    m_PlayerControl->ChangePlayerSprierLayer(kCaveLayer);
    Motion::RotateTo(*m_Player, {0, 0, 0}, kSinkSeconds);
    StopDivingLoop();
    co_await IE_FallDown();
}

Task<bool> Player_EnterCave::IE_Dive() {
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
    if (step == StraightDive::Step::Arrived) co_return true;
    GiveUp(DiveFailure(step, m_Target.get()));
    co_return false;
}

Task<bool> Player_EnterCave::IE_AgainDive() {
    co_await WaitSeconds(kAgainDelay);
    m_Target = _EnterTr.get();
    m_PlayerControl->_isDive = true;
    StartSequence(IE_Bubbles());
    const bool arrived = co_await IE_Dive();
    co_return arrived;
}

Co Player_EnterCave::IE_Bubbles() {
    co_await WaitSeconds(kBubblesDelay);
    if (!m_Running) co_return;  // the second leg gave up
    App::MgrAudio()->Play("bubbles_underwater", false, 1, 1);
}

// A dinosaur dropped onto the hint from above dives in through the surface, and the water's entry
// takes it for a swimmer that fell in: the water's modes, the state and the order come back.
void Player_EnterCave::KeepDiving() {
    if (_Water) {
        _Water->_UsePhysics = false;
        _Water->_Type = Water::Type::Animation;
    }
    m_PlayerControl->_State = State::None;
    if (m_PlayerControl->m_PlayerSp && m_PlayerControl->m_PlayerSp->sortingOrder != kDiveLayer)
        m_PlayerControl->ChangePlayerSprierLayer(kDiveLayer);
}

// Exactly on the target, whatever this step's move did; the body stays kinematic.
void Player_EnterCave::ArriveAt(const Transform& target) {
    RigidBody2D& body = *m_PlayerControl->Rigidbody();
    body.setBodyType(RigidbodyType2D::Kinematic);
    const Vector3 at = target.position();
    body.MovePosition({at.x, at.y});
    m_Player->transform().setPosition(at);
}

Co Player_EnterCave::IE_FallDown() {
    co_await WaitSeconds(kGlideDelay);
    SetCameraFollow(false);
    // To where the follow puts the view over a dinosaur at the exit, so that it takes over smoothly.
    const Vector3 exit = _FallTr->position();
    const CameraFollow* follow = m_CameraFollow.get();
    GlideCamera(
        Vector3{exit.x + (follow ? follow->_XOffset : 0), exit.y + (follow ? follow->_YOffset : 0), 0},
        kGlideSeconds);

    co_await WaitSeconds(kGlideSeconds);
    m_Player->transform().setPosition(exit);
    LeaveCaveLook();  // out of the rock: in front of the grass again
    SetCameraFollow(true);
    RigidBody2D& body = *m_PlayerControl->Rigidbody();
    body.setBodyType(RigidbodyType2D::Dynamic);
    body.setVelocity({0, 0});
    body.setGravityScale(Player_Controller::kLandGravity);
    m_PlayerControl->_State = State::DragEnd;  // it falls as after a drop
    App::MgrAudio()->Play("swipe-collect", false, 1, 1);

    co_await WaitSeconds(kControlDelay);
    m_PlayerControl->_PlayerAudio(PlayerAudio::None);
    m_PlayerControl->_IdleState = IdleState::LandIdle;
    m_PlayerControl->_WalkState = WalkState::LandWalk;
    Hint().Show();
    // The water's modes and the floating rotation back, the camera following, control back.
    FinishPlay();
}

void Player_EnterCave::OnPlayEnded() {
    m_Running = false;
    m_Dive = false;
    HintInteraction::OnPlayEnded();
}

void Player_EnterCave::OnGiveUp() {
    HintInteraction::OnGiveUp();  // the hint shows again
    Motion::Stop(*m_Player);
    m_Player->transform().setLocalRotation(Quaternion::Identity());
    LeaveCaveLook();
    StopDivingLoop();
}

DINO_REGISTER(Player_EnterCave, HintInteraction) {
    using Self = Player_EnterCave;
    t.Field("_StartTr", &Self::_StartTr);
    t.Field("_EnterTr", &Self::_EnterTr);
    t.Field("_FallTr", &Self::_FallTr);
    t.Field("_Button", &Self::_Button);
    t.Field("_Water", &Self::_Water);
    t.Field("m_FloatingObject", &Self::m_FloatingObject);
    t.Field("m_Target", &Self::m_Target);
    t.Field("m_Dir", &Self::m_Dir);
    t.Field("m_Dive", &Self::m_Dive);
    t.Field("m_Speed", &Self::m_Speed);
    t.Method("OnClickButtonEvent", &Self::OnClickButtonEvent);
}

}  // namespace dino
