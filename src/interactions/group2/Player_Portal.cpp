/*
 * Runs the trip through the portal and up on the lift. IE_EnterPortal walks the dinosaur in, swaps
 * it for a copy of the portal animation, registers the clean-ups and sends the lift down;
 * IE_LoadAnimation then brings the dinosaur out and rides it up by timed tweens. Lift and dinosaur
 * are moved by separate tweens, so their distances and durations have to match. The clean-ups put
 * lift, sorting and copy back however the trip ends.
 */
#include "interactions/group2/Player_Portal.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "interactions/pattern/LoadAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/motion/TweenPosition.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/Instantiate.h"
#include "player/Player_Controller.h"

namespace dino {

namespace {
// The portal animation's state (assets/anim/portal.json, template Prefabs/portal_load) and the dust's
// (assets/anim/portal_dust.json, portal_lift.json).
constexpr const char* kEnterState = "Player_EnterPortal";
constexpr const char* kDustState = "Dust";

void Play(const char* clip) {
    if (MgrAudio* audio = App::MgrAudio()) audio->Play(clip, false, 1, 1);
}

// Stops whatever tween moves `object` and puts it at `local`.
void PutAt(SceneObject& object, Vector3 local) {
    // A tween left running would overwrite the position set below on its next update.
    if (auto* tween = object.GetComponent<TweenPosition>()) tween->setEnabled(false);
    object.transform().setLocalPosition(local);
}
}  // namespace

void Player_Portal::Init() {
    if (!InitInteraction()) return;  // logs each unset field; the portal then stays idle
    AddHint(*_Button,
            {.startArea = _Trigger.get(),
             .armOnStay = true,
             .condition = [this] { return m_PlayerControl->_ControlMode == ControlMode::PlayerControl; },
             .dropNeedsEnabled = true,
             .pulse = true},
            [this] { OnClickButtonEvent(); });
}

void Player_Portal::OnClickButtonEvent() {
    StartSequence(IE_EnterPortal());
}

bool Player_Portal::MakeEnterPortal() {
    // Tested again although set-up checked it: the scene object may have been destroyed since.
    if (!_EnterPortalPr) return false;
    SceneObject* copy = Instantiate(*_EnterPortalPr, _PlayerParent.get());
    copy->transform().setLocalPosition({0, 0, 0});
    copy->transform().setLocalScale({-1, 1, 1});
    // The original is inactive and so is its copy; it has to be switched on before its state is
    // played.
    copy->SetActive(true);
    Animator* animator = copy->GetComponent<Animator>();
    if (!animator) {
        Destroy(copy);
        return false;
    }
    // Stored only once the animator is found, so a failed attempt leaves no reference to the
    // destroyed copy.
    m_LoadPlayerEnterPortal = copy;
    m_LoadPlayerEnterPortalAni = animator;
    animator->Play(kEnterState);
    return true;
}

void Player_Portal::DestroyEnterPortal() {
    if (m_LoadPlayerEnterPortal) Destroy(m_LoadPlayerEnterPortal.get());
    m_LoadPlayerEnterPortal = nullptr;
    m_LoadPlayerEnterPortalAni = nullptr;
}

Co Player_Portal::IE_EnterPortal() {
    Hint().Hide();
    const bool arrived = co_await WalkTo(_StartTr->transform(), kFaceLeft);
    if (!arrived) co_return;  // gave up: control is back, the hint shows again
    m_PlayerControl->_PlayerAudio(PlayerAudio::Stop);
    // Made before the dinosaur is hidden or the lift moved, so giving up here leaves neither to be
    // undone.
    if (!MakeEnterPortal()) {
        GiveUp("the portal animation (_EnterPortalPr) is gone or has no Animator");
        co_return;
    }
    // Back on every path: the lift at rest, the dinosaur sorted as usual, the copy gone.
    UntilDone([this] { DestroyEnterPortal(); });
    // A trip cut short may leave the lift halfway with its tween running, so PutAt stops the tween
    // first. The test covers a lift that is gone by then.
    UntilDone([this] {
        if (_Lift) PutAt(*_Lift, {0, 0, 0});
    });
    UntilDone([this] {
        if (m_Player) SetFigureOrder(*m_Player, kStandOrder);
    });
    Play("jump");
    HidePlayer();
    SetCameraFollow(false);
    GlideCamera(_EndTr->transform(), kGlideSeconds);
    // The way down takes 0.6 s and the dinosaur is shown after 0.4 + 0.4 = 0.8 s, so the deck is
    // already at the bottom when it appears.
    TweenPosition::Begin(*_Lift, kGlideSeconds, {0, kLiftBottom, 0});
    co_await IE_LoadAnimation();
}

Co Player_Portal::IE_LoadAnimation() {
    co_await WaitSeconds(kPortalSoundDelay);
    Play("protal_1");

    co_await WaitSeconds(kComeOutDelay);
    // Placed, sorted and made kinematic while still hidden, so it first appears on the deck, and
    // physics does not pull against the tweens that carry it.
    PlacePlayer(_EndTr->transform(), kFaceLeft);
    SetFigureOrder(*m_Player, kRideOrder);
    SetPlayerKinematic(true);
    m_Player->SetActive(true);
    SetCameraFollow(true);
    DestroyEnterPortal();

    co_await WaitSeconds(kRiseDelay);
    TweenPosition::Begin(*_Lift, kRiseSeconds, {0, kLiftTop, 0});
    // Lift and dinosaur must cover the same way in the same time or the feet leave the deck: the
    // lift goes from -5 to 1.2, which is 6.2, and the dinosaur rises kRise = 6.2 from where it
    // stands.
    TweenPosition::Begin(*m_Player, kRiseSeconds,
                         m_Player->transform().localPosition() + Vector3{0, kRise, 0});
    Play("robot-movement");

    co_await WaitSeconds(kSettleDelay);
    TweenPosition::Begin(*_Lift, kSettleSeconds, {0, 0, 0});
    // Measured from the current position, so the rise has to be over: it lasts 1 s and this comes
    // after 1.1 s. Both sink by 1.2, which leaves the dinosaur 6.2 - 1.2 = 5 above where it came
    // out, the depth of the shaft.
    TweenPosition::Begin(*m_Player, kSettleSeconds,
                         m_Player->transform().localPosition() - Vector3{0, kLiftTop, 0});

    // Equal to kSettleSeconds, so the thud falls on the moment the lift comes to rest. Change the
    // two together.
    co_await WaitSeconds(kThudDelay);
    Play("falling-deflating-hit");
    for (const Ref<Animator>& dust : _DustAni)
        if (dust) dust->Play(kDustState);
    SetFigureOrder(*m_Player, kStandOrder);
    FinishPlay();  // the body dynamic, the camera following, control back, a drop may start it again
}

// Only drops the references; destroying the copy is the work of DestroyEnterPortal.
void Player_Portal::OnPlayEnded() {
    m_LoadPlayerEnterPortal = nullptr;
    m_LoadPlayerEnterPortalAni = nullptr;
    HintInteraction::OnPlayEnded();
}

DINO_REGISTER(Player_Portal, HintInteraction) {
    using Self = Player_Portal;
    t.Field("_Button", &Self::_Button);
    t.Field("_PlayerParent", &Self::_PlayerParent);
    t.Field("_EnterPortalPr", &Self::_EnterPortalPr);
    t.Field("_Lift", &Self::_Lift);
    t.Field("_Trigger", &Self::_Trigger);
    t.Field("_StartTr", &Self::_StartTr);
    t.Field("_EndTr", &Self::_EndTr);
    t.Field("_DustAni", &Self::_DustAni);
    t.Field("m_LoadPlayerEnterPortal", &Self::m_LoadPlayerEnterPortal);
    t.Field("m_LoadPlayerEnterPortalAni", &Self::m_LoadPlayerEnterPortalAni);
    t.Method("OnClickButtonEvent", &Self::OnClickButtonEvent);
}

}  // namespace dino
