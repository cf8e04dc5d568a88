#include "interactions/group2/Player_Fish.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "interactions/group2/YellowFishEvent.h"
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
#include "player/Player_Controller.h"
#include "water/FloatingObject.h"
#include "water/Water.h"

namespace dino {

namespace {
// The load object and its state (assets/anim/bitface.json); the validator reads them through these.
constexpr const char* kBitFaceLoad = "bitface_load";
constexpr const char* kBitFaceState = "Player_BitFace";
constexpr const char* kDivingLoop = "diving_loop";
constexpr float kUprightSeconds = 0.5f;  // turning level again at the target
}  // namespace

void Player_Fish::Init() {
    if (!InitInteraction()) return;  // logs each unset field; the hint then does nothing
    AddDiveHint(*_Button, _Water, *_TargetTr, "_TargetTr", m_FloatingObject, {},
                [this] { OnClickButtonEvent(); });
}

void Player_Fish::OnClickButtonEvent() {
    if (!Ready() || hintCount() == 0 || m_Running) return;
    StopAllSequences();  // the settling of the dive before, cut short
    m_Running = true;
    m_OpenPassiveTrigger = false;
    Hint().Hide();
    m_PlayerControl->ChangePlayerSprierLayer(Player_Controller::kLandedLayer);
    HandToSystem();
    m_PlayerControl->_State = State::Dive;
    RigidBody2D& body = *m_PlayerControl->Rigidbody();
    body.setBodyType(RigidbodyType2D::Kinematic);
    body.setVelocity({0, 0});
    SetWaterInteraction(_Water.get(), false);
    // Whatever the dive changed comes back however it ends (a give-up included); the normal end
    // sets the same.
    UntilDone([this] {
        SetWaterInteraction(_Water.get(), true);
        if (m_FloatingObject) m_FloatingObject->_FixRotation = true;
        if (RigidBody2D* b = m_PlayerControl ? m_PlayerControl->Rigidbody() : nullptr) b->setSimulated(true);
    });
    StartSequence(IE_Dive());
}

Co Player_Fish::IE_Dive() {
    co_await WaitSeconds(kHideSeconds);
    m_PlayerControl->_State = State::Stop;
    m_PlayerControl->_IdleState = IdleState::SwimIdle;
    m_PlayerControl->_isDive = true;
    if (_Water) _Water->_Type = Water::Type::Animation;
    // The load object is drawn for a target to the left; mirrored for one to the right.
    m_isLeft = _TargetTr->position().x > m_Player->transform().position().x;
    const StraightDive::Step step = co_await DiveTo(
        m_PlayerControl, _TargetTr,
        {.speed = _Speed, .minDis = m_MinDis, .turnSeconds = kTurnSeconds, .diving = &m_Dive, .dir = &m_Dir});
    if (step != StraightDive::Step::Arrived) {
        // The dinosaur floats where it stopped, the hint shows again.
        GiveUp(DiveFailure(step, _TargetTr.get()));
        co_return;
    }
    ArriveAtTarget();
    const bool bitten = co_await IE_BitFace();
    if (!bitten) co_return;
    co_await IE_UnloadAni();
}

void Player_Fish::ArriveAtTarget() {
    RigidBody2D& body = *m_PlayerControl->Rigidbody();
    body.setBodyType(RigidbodyType2D::Kinematic);
    body.setSimulated(false);
    m_PlayerControl->ChangePlayerSprierLayer(kUnderWaterLayer);
    Motion::RotateTo(*m_Player, {0, 0, 0}, kUprightSeconds);
    for (const Ref<YellowFishEvent>& fish : _YellowFishEvents)
        if (fish) fish->BornFish();
    m_Dive = false;
}

Task<bool> Player_Fish::IE_BitFace() {
    co_await WaitSeconds(kLoadDelay);
    m_LoadBitFace = co_await CreateLoad(&_TargetTr->gameObject(), kBitFaceLoad);
    if (!m_LoadBitFace) co_return false;  // gave up: control and the water's modes are back
    m_LoadBitFaceAni = StartLoad(*m_LoadBitFace, kBitFaceState, 1, {m_isLeft ? -1.0f : 1.0f, 1, 1});
    HidePlayer();
    co_return true;
}

Co Player_Fish::IE_UnloadAni() {
    co_await WaitSeconds(kBiteSeconds);
    m_Player->SetActive(true);
    ReleaseLoad(m_LoadBitFace);
    m_LoadBitFaceAni = nullptr;

    co_await WaitSeconds(kFloatDelay);
    Hint().Show();
    // Control back, the body dynamic and simulated again, upright by the water, which floats it up.
    FinishPlay();
    m_PlayerControl->_isDive = true;

    co_await WaitSeconds(kSettleSeconds);
    m_PlayerControl->_isDive = false;
    m_PlayerControl->ChangePlayerSprierLayer(Player_Controller::kLandedLayer);
    MgrAudio& audio = *App::MgrAudio();
    audio.Play("water-splash_out", false, 1, 1);
    if (audio.IsPlaying(kDivingLoop)) audio.Stop(kDivingLoop);
}

void Player_Fish::OnPlayEnded() {
    m_Running = false;
    m_Dive = false;
    HintInteraction::OnPlayEnded();
}

void Player_Fish::OnGiveUp() {
    HintInteraction::OnGiveUp();  // the hint shows again
    Motion::Stop(*m_Player);
    m_Player->transform().setLocalRotation(Quaternion::Identity());
    m_PlayerControl->_isDive = false;
    m_PlayerControl->ChangePlayerSprierLayer(Player_Controller::kLandedLayer);
    MgrAudio& audio = *App::MgrAudio();
    if (audio.IsPlaying(kDivingLoop)) audio.Stop(kDivingLoop);
}

DINO_REGISTER(Player_Fish, HintInteraction) {
    using Self = Player_Fish;
    t.Field("_YellowFishEvents", &Self::_YellowFishEvents);
    t.Field("_Water", &Self::_Water);
    t.Field("_Button", &Self::_Button);
    t.Field("_TargetTr", &Self::_TargetTr);
    t.Field("_Speed", &Self::_Speed);
    t.Field("m_FloatingObject", &Self::m_FloatingObject);
    t.Field("m_LoadBitFace", &Self::m_LoadBitFace);
    t.Field("m_LoadBitFaceAni", &Self::m_LoadBitFaceAni);
    t.Field("m_Dir", &Self::m_Dir);
    t.Field("m_isLeft", &Self::m_isLeft);
    t.Field("m_Dive", &Self::m_Dive);
    t.Method("OnClickButtonEvent", &Self::OnClickButtonEvent);
}

}  // namespace dino
