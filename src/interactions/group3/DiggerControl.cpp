/*
 * Runs a ride in a digger that pushes stones into a pit, from boarding to climbing out. Boarding
 * and the two exits are timed sequences; _CanControl is switched on at the end of boarding and off
 * as an exit begins, and it gates the touches and the pusher's triggers. Finger handlers set
 * m_Left and m_Right, which FixedUpdate turns into movement, track animation and engine volume.
 * Collected stones are counted in m_StoneIndex, which survives an early exit so that the ride can
 * be resumed. A finished digger is put back to its starting layout once it is out of view.
 */
#include "interactions/group3/DiggerControl.h"

#include <algorithm>
#include <string>

#include "behaviours/Collider2DEvent.h"
#include "behaviours/VisibleEvent.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrTool.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/motion/Motion.h"
#include "platform/motion/TweenScale.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIEventListener.h"
#include "player/Player_Controller.h"

namespace dino {

namespace {
// The seated dinosaur's animation states (assets/anim/digger_seat.json), one a PlayerState.
constexpr const char* kEmptyState = "Empty";
constexpr const char* kJumpUpState = "JumpUpDigger";
constexpr const char* kIdleState = "DiggerIdle";
constexpr const char* kDriveState = "DiggerDrive";
constexpr const char* kJumpDownState = "JumpDownDigger";
constexpr const char* kHappyState = "HappyJumpDownDigger";

constexpr const char* kBackButtonName = "DiggerBackButton";
// ChangeDiggerState uses the same sound name, and its EngineClose stops the loop that RampVolume
// plays here. The two strings have to stay equal, or the engine would run on after the ride.
constexpr const char* kEngineLoop = "engine_loop_low";
constexpr const char* kArmUp = "digger_1_up";
constexpr const char* kArmDown = "digger_1_down";

// The arm's dip over the pit's rim while the pusher is in an "EnterStone" marker, and back.
constexpr Vector3 kRimDip{-4, 8, -2};

// From the back button to the child having the dinosaur again (1.7 s in all).
constexpr float kJumpDownDelay = 0.5f;
constexpr float kJumpDownSeconds = 0.9f;
constexpr float kShowSeconds = 0.1f;
constexpr float kHandBackSeconds = 0.2f;
// From the last stone to the child having the dinosaur again.
constexpr float kHappyDelay = 0.2f;
constexpr float kHappySeconds = 1.2f;
constexpr float kHappyGlideSeconds = 0.6f;

// Each state maps to one animation. The return after the switch covers a value outside the enum,
// which shows the empty seat.
const char* StateName(DiggerControl::PlayerState s) {
    using S = DiggerControl::PlayerState;
    switch (s) {
        case S::Empty:
            return kEmptyState;
        case S::JumpUp:
            return kJumpUpState;
        case S::Idle:
            return kIdleState;
        case S::Drive:
            return kDriveState;
        case S::JumpDown:
            return kJumpDownState;
        case S::HappyAndJumpDown:
            return kHappyState;
    }
    return kEmptyState;
}

// Gives null both for a missing stone and for a stone without a body, so callers need a single
// test.
RigidBody2D* BodyOf(const Transform* stone) {
    return stone ? stone->gameObject().GetComponent<RigidBody2D>() : nullptr;
}
}  // namespace

// Order matters here: the references are looked up first, then the digger is parked, then
// RecordStart stores the layout, and only then are the handlers attached. A trigger or a reset
// therefore finds the starting positions already recorded.
void DiggerControl::Init() {
    if (!InitInteraction()) return;  // logs each unset field; the digger then stays parked
    m_PlayerJumpSp = _JumpDigger->GetComponentInChildren<SpriteRenderer>(true);
    m_JumpDiggerAni = _JumpDigger->GetComponent<Animator>();
    if (!m_JumpDiggerAni)
        Log::Warning("DiggerControl on '" + gameObject().path() +
                     "': _JumpDigger has no Animator; the seated dinosaur will not move");
    m_BackButton = SceneObject::Find(kBackButtonName);
    if (m_BackButton) {
        m_BackButtonCo = m_BackButton->GetComponent<Collider2D>();
        UIEventListener::Get(*m_BackButton).onClick.Add(*this, [this] { OnClickBackButton(); });
    } else {
        // The ride still works: the dinosaur climbs out when the stones are in.
        Log::Warning("DiggerControl on '" + gameObject().path() + "': no object named \"" + kBackButtonName +
                     "\"; the dinosaur cannot climb out before the end of the ride");
    }

    _State = PlayerState::Empty;
    if (m_BackButtonCo) m_BackButtonCo->setEnabled(false);
    ShowSeat(false);
    if (m_JumpDiggerAni) m_JumpDiggerAni->setEnabled(false);
    _CaterpillarAni->setEnabled(false);
    RecordStart();

    // Shown on every step the feet stay in the area while the child has the dinosaur; never while
    // the finished digger's button is put away.
    AddStayHint(*_Button, _Trigger.get(), [this] { OnClickButtonEvent(); });
    SubscribeTriggers();
    SubscribeFingers();
}

// Stores the layout that RestStone returns to, so it has to run before anything has moved. It also
// takes the stones out of the physics, which keeps them in place until the first boarding.
void DiggerControl::RecordStart() {
    m_DiggerOriginPos = _Transform->localPosition();
    const std::vector<Ref<Transform>>& stones = _StoneTr;
    // The ride ends one short of the list: with six entries m_StoneNumber is 5, and the fifth
    // stone collected finishes it.
    m_StoneNumber = static_cast<int>(stones.size()) - 1;
    m_StoneTrs.clear();
    m_StoneRot.clear();
    for (const Ref<Transform>& stone : stones) {
        // A missing stone still gets an entry, so that index i means the same stone in _StoneTr,
        // m_StoneTrs and m_StoneRot.
        m_StoneTrs.push_back(stone ? stone->localPosition() : Vector3{});
        m_StoneRot.push_back(stone ? stone->localRotation() : Quaternion{});
        if (RigidBody2D* body = BodyOf(stone.get())) {
            body->setConstraints(RigidbodyConstraints2D::FreezeRotation);
        } else {
            Log::Warning("DiggerControl on '" + gameObject().path() +
                         "': a stone of _StoneTr has no RigidBody2D; it is never pushed");
        }
    }
    SetStonesInPlay(false);
}

void DiggerControl::SubscribeTriggers() {
    VisibleEvent::Get(*_Visible).Event_BecameInvisible.Add(*this, [this] {
        // A negative count marks a finished ride, so an unfinished one keeps its stones where they
        // are when it leaves the view. The flag only asks for the reset; FixedUpdate carries it
        // out on its next step, where the child does not see things jump back.
        if (m_StoneIndex < 0) _Rest = true;
    });
    Collider2DEvent& pusher = Collider2DEvent::Get(*_TriggerAddForce);
    pusher.Event_TriggerEnter2D.Add(*this, [this](SceneObject&, Collider2D& other) {
        if (!_CanControl) return;
        if (other.CompareTag("Stone")) {
            // One push to the left for each entry into the pusher, not a steady force: an m_Force
            // of 3 gives -300 along x.
            if (RigidBody2D* body = other.attachedRigidbody()) body->AddForce({-m_Force * 100, 0});
            // The sound plays even when the stone has no body to push.
            App::MgrAudio()->MultPlay("rocks_hit", 1, 1);
        } else if (other.CompareTag("EnterStone") && m_EnterStoneIndex == 0) {
            // m_EnterStoneIndex works as a latch: 0 lets an entry through, 1 ignores further
            // entries until the exit handler sets it back. While m_EnterStone is true, finger
            // presses still drive the digger but leave the arm alone, so the two kinds of arm
            // movement do not mix.
            if (m_Left) RotateArm(kRimDip.x, kRimDip.y, kRimDip.z);
            m_EnterStone = true;
            m_EnterStoneIndex = 1;
        }
    });
    pusher.Event_TriggerExit2D.Add(*this, [this](SceneObject&, Collider2D& other) {
        if (!_CanControl || !other.CompareTag("EnterStone") || m_EnterStoneIndex != 1) return;
        if (m_Right) RotateArm(-kRimDip.x, -kRimDip.y, -kRimDip.z);
        m_EnterStone = false;
        m_EnterStoneIndex = 0;
    });
    Collider2DEvent::Get(*_TriggerFixedAngle)
        .Event_TriggerStay2D.Add(*this, [this](SceneObject&, Collider2D& other) {
            if (!_CanControl || !other.CompareTag("Stone")) return;
            RigidBody2D* body = other.attachedRigidbody();
            // Stones start with their rotation frozen and may tumble once they touch this trigger.
            // The freezeRotation test makes the change happen once, although the stay event
            // repeats; RestStone freezes them again.
            if (body && body->freezeRotation()) body->setConstraints(RigidbodyConstraints2D::None);
        });
    Collider2DEvent::Get(*_TriggerCollectStone)
        .Event_TriggerEnter2D.Add(*this, [this](SceneObject&, Collider2D& other) {
            // Unlike the pusher's handlers, this one does not ask for _CanControl: a stone that
            // rolls in after the dinosaur has begun to climb out still counts.
            if (other.CompareTag("Stone")) OnStoneCollected();
        });
}

void DiggerControl::SubscribeFingers() {
    GestureRecognizer* g = GestureRecognizer::instance();
    if (!g) {
        Log::Warning("DiggerControl on '" + gameObject().path() +
                     "': no gesture recognizer, so the digger cannot be driven");
        return;
    }
    // The handlers stay attached between rides and test _CanControl themselves, so touches made
    // while nobody drives change nothing.
    g->onFingerDown.Add(*this, [this](int, Vector2 p) { OnFingerDown(p); });
    g->onFingerUp.Add(*this, [this](int, Vector2 p) { OnFingerUp(p); });
}

// ---- the seated dinosaur -----------------------------------------------------------------------

void DiggerControl::setState(PlayerState state) {
    // DriveStep asks for Drive on every physics step while a finger is held. Without this return
    // the animation would be started over each time and never get past its beginning.
    if (state == _State) return;
    _State = state;
    if (Animator* a = m_JumpDiggerAni.get()) a->Play(StateName(state));
    if (state == PlayerState::Idle) SlowDown();
    if (state == PlayerState::Drive) AddVolume();
}

// The seated dinosaur is a figure of several sprites: all of them together.
void DiggerControl::ShowSeat(bool show) {
    std::vector<SpriteRenderer*> parts;
    _JumpDigger->GetComponentsInChildren<SpriteRenderer>(parts, true);
    for (SpriteRenderer* part : parts) part->setEnabled(show);
}

// ---- boarding ----------------------------------------------------------------------------------

void DiggerControl::OnClickButtonEvent() {
    if (!Ready() || m_Riding) return;  // a drop's delayed start while a ride runs
    StartSequence(IE_Board());
}

Co DiggerControl::IE_Board() {
    // Set before the first wait, so a second call of OnClickButtonEvent during the walk is turned
    // away. OnPlayEnded clears it.
    m_Riding = true;
    Hint().Hide();
    // A finger still held from before boarding drives nothing.
    m_Left = m_Right = false;
    const bool arrived = co_await WalkTo(*_OriginTr, kFaceLeft);
    if (!arrived) co_return;  // gave up: control is back, the hint shows again
    ShowSeat(true);
    if (m_JumpDiggerAni) m_JumpDiggerAni->setEnabled(true);
    co_await IE_JumpUpDigger();
}

// Adds the follow's offsets to a point, giving the place the camera will hold when it follows that
// point. With offsets 1 and 3, a cab at (10, 2) is viewed from (11, 5); z is kept. Without a
// camera follow the point comes back unchanged.
Vector3 DiggerControl::ViewOf(Vector3 at) const {
    if (m_CameraFollow) at = {at.x + m_CameraFollow->_XOffset, at.y + m_CameraFollow->_YOffset, at.z};
    return at;
}

Co DiggerControl::IE_JumpUpDigger() {
    co_await WaitSeconds(kBoardSeconds);
    HidePlayer();
    setState(PlayerState::JumpUp);
    // The follow is off for the length of the glide, as both would move the same camera. It comes
    // back on below, after its target has been changed to the cab.
    SetCameraFollow(false);
    // Where the follow will hold the view on the cab, so following it does not jump.
    GlideCamera(ViewOf(_CameraTr->position()), kCameraInSeconds);
    SetStonesInPlay(true);
    // Stones from an earlier ride may still be settling. If the flag stayed set, FixedUpdate would
    // switch each resting stone out of the physics again and the pusher could not move it.
    m_Settling = false;

    co_await WaitSeconds(kClimbInSeconds);
    if (m_StoneIndex > 0) OfferBackButton();  // resumed after stones were counted
    _CanControl = true;
    FollowInstead(*_CameraTr);
    SetCameraFollow(true);
}

// ---- driving -----------------------------------------------------------------------------------

bool DiggerControl::TouchOnProp() const {
    // Pending input is processed first, so that the hovered object is the one under this touch and
    // not under an earlier one.
    UICamera::ProcessPendingInput();
    const SceneObject* o = UICamera::hoveredObject();
    return o && o->CompareTag("Prop");
}

void DiggerControl::OnFingerDown(Vector2 screenPos) {
    if (!_CanControl || TouchOnProp()) return;
    // The screen is split in the middle: on a width of 1080 a touch at 541 drives right, while one
    // at 540 or less drives left.
    if (screenPos.x > static_cast<float>(Device::screenWidth() / 2)) {
        if (!m_EnterStone) ArmUp();
        m_Right = true;
    } else {
        if (!m_EnterStone) {
            // m_IsLeft remembers that the arm is already lowered. The rotations are relative, so a
            // second press on the left must not add them again.
            if (!m_IsLeft) {
                RotateArm(m_Arm01angle, m_Arm02angle, m_Arm03angle);
                App::MgrAudio()->Play(kArmDown, false, 1, 1);
                if (App::MgrAudio()->IsPlaying(kArmUp)) App::MgrAudio()->Stop(kArmUp);
            }
            m_IsLeft = true;
        }
        m_Left = true;
    }
}

// A lifted finger always stops the digger, wherever it lifts: over the back button too, or the
// digger would drive on with nobody touching the screen.
void DiggerControl::OnFingerUp(Vector2) {
    if (!_CanControl) return;
    // Both directions are cleared whichever finger lifts, so with two fingers down, lifting one
    // stops the digger until the next press.
    m_Left = m_Right = false;
    _CaterpillarAni->setEnabled(false);
    setState(PlayerState::Idle);
}

// Undoes the lowering by turning the same angles the other way, and only if the arm was lowered:
// +10 on the way down is answered by -10 here. A repeated call does nothing, which lets
// OnClickBackButton call it without knowing where the arm is.
void DiggerControl::ArmUp() {
    if (m_IsLeft) {
        RotateArm(-m_Arm01angle, -m_Arm02angle, -m_Arm03angle);
        App::MgrAudio()->Play(kArmUp, false, 1, 1);
        if (App::MgrAudio()->IsPlaying(kArmDown)) App::MgrAudio()->Stop(kArmDown);
    }
    m_IsLeft = false;
}

void DiggerControl::RotateArm(float angle01, float angle02, float angle03) {
    const MotionOptions local{.space = MotionSpace::Local};
    Motion::RotateBy(*_Arm01, {0, 0, angle01}, kArmSeconds, local);
    Motion::RotateBy(*_Arm02, {0, 0, angle02}, kArmSeconds, local);
    Motion::RotateBy(*_Arm03, {0, 0, angle03}, kArmSeconds, local);
}

// Runs the reset last, after driving and settling, so that no other part of the same step disturbs
// the restored layout. Nothing happens until Ready holds, because the references used here are
// needed without further tests.
void DiggerControl::FixedUpdate() {
    if (!Ready()) return;
    if (_CanControl) {
        DriveStep();
    } else {
        _CaterpillarAni->setEnabled(false);
    }
    if (m_Settling) RestStonesAtRest();
    if (_Rest) {
        RestStone();
        _Rest = false;
    }
}

void DiggerControl::DriveStep() {
    const float x = _Transform->position().x;
    // Only the direction that leads further out is blocked, so the digger can always be driven
    // back in. The test looks at the position before the step, so the digger may end up to one
    // step past a marker: with the left marker at -5 and a step of 0.04, it still moves from -4.99
    // to -5.03 and then stops.
    const bool atLimit = (x < _LeftTr->position().x && m_Left) || (x > _RightTr->position().x && m_Right);
    if (!atLimit) {
        const float step = m_Speed * Time::fixedDeltaTime();
        if (m_Left) {
            _CaterpillarAni->setEnabled(true);
            _Transform->Translate({-step, 0, 0});
            setState(PlayerState::Drive);
        }
        if (m_Right) {
            _CaterpillarAni->setEnabled(true);
            _Transform->Translate({step, 0, 0});
            setState(PlayerState::Drive);
        }
    }
    // The volume moves a little on every step for as long as the state lasts. In the climbing
    // states neither line applies and the volume stays where it was.
    if (_State == PlayerState::Drive) AddVolume();
    if (_State == PlayerState::Idle) SlowDown();
}

// ---- the engine --------------------------------------------------------------------------------

void DiggerControl::RampVolume(float to) {
    m_Volume = to;
    // AddVolume bounds the value only from above and SlowDown only from below, so this clamp
    // covers an m_Volume that starts under kMinVolume.
    m_CurrentVolume = std::clamp(m_Volume, kMinVolume, 1.f);
    if (AudioSource* engine = App::MgrAudio()->Play(kEngineLoop, true, m_CurrentVolume, 1))
        engine->volume = m_CurrentVolume;
}

void DiggerControl::AddVolume() {
    // Adding the step's length each time makes the volume rise by 1 per second of driving,
    // whatever the physics rate: at 0.02 seconds a step, from 0.5 to 1 takes 25 steps. SlowDown
    // falls at the same rate.
    RampVolume(std::min(m_Volume + Time::fixedDeltaTime(), 1.f));
}

void DiggerControl::SlowDown() {
    RampVolume(std::max(m_Volume - Time::fixedDeltaTime(), kMinVolume));
}

// ---- the stones --------------------------------------------------------------------------------

// Out of the ride the stones are scenery a dinosaur walks past; in it they are pushed and fall.
void DiggerControl::SetStonesInPlay(bool inPlay) {
    const std::vector<Ref<Transform>>& stones = _StoneTr;
    for (const Ref<Transform>& stone : stones)
        if (RigidBody2D* body = BodyOf(stone.get())) body->setSimulated(inPlay);
}

void DiggerControl::RestStonesAtRest() {
    const std::vector<Ref<Transform>>& stones = _StoneTr;
    bool moving = false;
    for (const Ref<Transform>& stone : stones) {
        RigidBody2D* body = BodyOf(stone.get());
        if (!body || !body->simulated()) continue;
        // Both conditions are needed: a stone spinning on the spot has almost no speed but is not
        // at rest yet.
        if (body->velocity().Magnitude() < kRestSpeed && std::abs(body->angularVelocity()) < 1) {
            body->setSimulated(false);
        } else {
            moving = true;
        }
    }
    // Once no simulated stone is moving, the flag drops and FixedUpdate stops scanning.
    m_Settling = moving;
}

void DiggerControl::OnStoneCollected() {
    const int before = m_StoneIndex++;
    // The button is offered at the first stone. If that stone lands during the climb in,
    // _CanControl is still false and IE_JumpUpDigger offers the button instead, when it hands over
    // control.
    if (before == 0 && _CanControl) OfferBackButton();
    if (m_StoneIndex >= m_StoneNumber) FinishRide();
}

// The last stone is in: the digger is locked, and a dinosaur in it jumps out happily.
void DiggerControl::FinishRide() {
    // Read before _CanControl is cleared below. It is already false when the back button was
    // pressed before the last stone fell, so IE_JumpDown finishes alone and no second exit starts
    // beside it.
    const bool driving = _CanControl;
    m_isBack = false;
    // Far enough below zero that a straggler does not undo the finished mark: one more stone makes
    // it -9, which still lets the digger reset when it leaves the view.
    m_StoneIndex = -10;
    _CanControl = false;
    m_Left = m_Right = false;
    setState(PlayerState::Idle);
    _Button->SetActive(false);
    if (m_BackButtonCo) m_BackButtonCo->setEnabled(false);
    ScaleBackButton(0, kBackButtonSeconds);
    // Pushed in while nobody drove (or while climbing in, which then ends here): nobody to jump out.
    if (driving) StartSequence(IE_HappyJumpDown());
}

// Brings back the parked state from Init together with the recorded layout, then opens the digger
// for a new ride. Speeds are cleared as well as positions, since a stone would otherwise carry its
// old motion into the next ride.
void DiggerControl::RestStone() {
    _Transform->setLocalPosition(m_DiggerOriginPos);
    const std::vector<Ref<Transform>>& stones = _StoneTr;
    for (size_t i = 0; i < stones.size() && i < m_StoneTrs.size(); ++i) {
        Transform* stone = stones[i].get();
        if (!stone) continue;
        stone->setLocalPosition(m_StoneTrs[i]);
        stone->setLocalRotation(m_StoneRot[i]);
        if (RigidBody2D* body = BodyOf(stone)) {
            body->setVelocity({});
            body->setAngularVelocity(0);
            body->setConstraints(RigidbodyConstraints2D::FreezeRotation);
        }
    }
    SetStonesInPlay(false);
    m_Settling = false;
    m_Left = m_Right = false;
    m_StoneIndex = 0;
    m_EnterStoneIndex = 0;
    _State = PlayerState::Empty;  // the field only: nothing plays
    Hint().Arm(false);
    if (m_BackButtonCo) m_BackButtonCo->setEnabled(false);
    ShowSeat(false);
    if (m_JumpDiggerAni) m_JumpDiggerAni->setEnabled(false);
    _Button->SetActive(true);
    if (m_BackButton) m_BackButton->SetActive(true);
    _CanControl = false;
    _CaterpillarAni->setEnabled(false);
    m_OpenPassiveTrigger = true;
    ScaleBackButton(0, 0.1f);
    if (m_EnterStone) {
        RotateArm(-kRimDip.x, -kRimDip.y, -kRimDip.z);
        m_EnterStone = false;
    }
}

// ---- the back button ---------------------------------------------------------------------------

void DiggerControl::ScaleBackButton(float scale, float seconds) {
    if (m_BackButton) TweenScale::Begin(*m_BackButton, seconds, {scale, scale, scale});
}

void DiggerControl::OfferBackButton() {
    if (!m_BackButton) return;
    if (m_BackButtonCo) m_BackButtonCo->setEnabled(true);
    ScaleBackButton(1, kBackButtonSeconds);
    App::MgrTool()->TweenShake(*m_BackButton, kBackButtonSeconds);
    // This flag, not the button's size or collider, decides whether OnClickBackButton reacts.
    m_isBack = true;
}

void DiggerControl::OnClickBackButton() {
    if (!m_isBack) return;
    _CanControl = false;
    // Cleared on the first press, so a second tap cannot start another IE_JumpDown.
    m_isBack = false;
    // A finger still held drives nothing from here, nor on the next ride.
    m_Left = m_Right = false;
    _CaterpillarAni->setEnabled(false);
    if (m_BackButtonCo) m_BackButtonCo->setEnabled(false);
    App::MgrTool()->TweenShake(*m_BackButton, 0);
    App::MgrAudio()->Play("touch_blinking", false, 1, 1);
    if (!m_EnterStone) ArmUp();
    StartSequence(IE_JumpDown());
}

// Leaves m_StoneIndex and the stones as they are, which is what lets a later boarding carry on
// from here.
Co DiggerControl::IE_JumpDown() {
    co_await WaitSeconds(kJumpDownDelay);
    ScaleBackButton(0, kBackButtonSeconds);
    setState(PlayerState::JumpDown);
    SetCameraFollow(false);
    GlideCamera(ViewOf(_OriginTr->position()), kCameraInSeconds);

    co_await WaitSeconds(kJumpDownSeconds);
    // The walking dinosaur appears a moment before the seated one is hidden. The short overlap
    // avoids a gap in which neither is drawn.
    ShowPlayerAt(*_OriginTr, kFaceLeft);
    m_Player->transform().setLocalRotation(Quaternion{});
    co_await WaitSeconds(kShowSeconds);
    ShowSeat(false);
    co_await WaitSeconds(kHandBackSeconds);
    if (m_JumpDiggerAni) m_JumpDiggerAni->setEnabled(false);
    FinishPlay();  // the camera on the dinosaur and following, control back
}

// Takes 2.3 seconds in all: 0.2 + 1.2 + 0.6 + 0.1 + 0.2. Here the camera stays on the cab for the
// jump and glides only afterwards, while IE_JumpDown starts its glide together with the jump.
Co DiggerControl::IE_HappyJumpDown() {
    co_await WaitSeconds(kHappyDelay);
    setState(PlayerState::HappyAndJumpDown);
    SetCameraFollow(false);
    co_await WaitSeconds(kHappySeconds);
    GlideCamera(ViewOf(_OriginTr->position()), kHappyGlideSeconds);
    co_await WaitSeconds(kHappyGlideSeconds);
    ShowPlayerAt(*_OriginTr, kFaceLeft);
    co_await WaitSeconds(kShowSeconds);
    ShowSeat(false);
    co_await WaitSeconds(kHandBackSeconds);
    if (m_JumpDiggerAni) m_JumpDiggerAni->setEnabled(false);
    FinishPlay();
}

void DiggerControl::OnPlayEnded() {
    HintInteraction::OnPlayEnded();
    m_Riding = false;
    _CanControl = false;
    m_Left = m_Right = false;
    // Switching the physics off at once would leave a falling stone hanging in the air, so
    // RestStonesAtRest takes them out one by one.
    m_Settling = true;  // the stones leave the physics as they come to rest
}

// Some registered values do not last: Init overwrites _State and the looked-up references, and
// RecordStart overwrites m_StoneNumber and m_DiggerOriginPos. Neither touches m_StoneIndex or
// m_Volume, which keep the value they come with.
DINO_REGISTER(DiggerControl, HintInteraction) {
    using Self = DiggerControl;
    t.Field("_Trigger", &Self::_Trigger);
    t.Field("_TriggerAddForce", &Self::_TriggerAddForce);
    t.Field("_TriggerFixedAngle", &Self::_TriggerFixedAngle);
    t.Field("_TriggerCollectStone", &Self::_TriggerCollectStone);
    t.Field("_Button", &Self::_Button);
    t.Field("_CameraTr", &Self::_CameraTr);
    t.Field("_JumpDigger", &Self::_JumpDigger);
    t.Field("_Arm01", &Self::_Arm01);
    t.Field("_Arm02", &Self::_Arm02);
    t.Field("_Arm03", &Self::_Arm03);
    t.Field("_Visible", &Self::_Visible);
    t.Field("_OriginTr", &Self::_OriginTr);
    t.Field("_LeftTr", &Self::_LeftTr);
    t.Field("_RightTr", &Self::_RightTr);
    t.Field("_Transform", &Self::_Transform);
    t.Field("_CaterpillarAni", &Self::_CaterpillarAni);
    t.Field("_StoneTr", &Self::_StoneTr);
    t.Field("_CanControl", &Self::_CanControl);
    t.Field("_Rest", &Self::_Rest);
    t.Field("_State", &Self::_State);
    t.Field("m_PlayerJumpSp", &Self::m_PlayerJumpSp);
    t.Field("m_JumpDiggerAni", &Self::m_JumpDiggerAni);
    t.Field("m_BackButton", &Self::m_BackButton);
    t.Field("m_BackButtonCo", &Self::m_BackButtonCo);
    t.Field("m_DiggerOriginPos", &Self::m_DiggerOriginPos);
    t.Field("m_Force", &Self::m_Force);
    t.Field("m_Speed", &Self::m_Speed);
    t.Field("m_StoneNumber", &Self::m_StoneNumber);
    t.Field("m_StoneIndex", &Self::m_StoneIndex);
    t.Field("m_EnterStoneIndex", &Self::m_EnterStoneIndex);
    t.Field("m_Left", &Self::m_Left);
    t.Field("m_Right", &Self::m_Right);
    t.Field("m_IsLeft", &Self::m_IsLeft);
    t.Field("m_EnterStone", &Self::m_EnterStone);
    t.Field("m_isBack", &Self::m_isBack);
    t.Field("m_Arm01angle", &Self::m_Arm01angle);
    t.Field("m_Arm02angle", &Self::m_Arm02angle);
    t.Field("m_Arm03angle", &Self::m_Arm03angle);
    t.Field("m_Volume", &Self::m_Volume);
    t.Field("m_CurrentVolume", &Self::m_CurrentVolume);
    t.Method("OnClickButtonEvent", &Self::OnClickButtonEvent);
    t.Method("RestStone", &Self::RestStone);
    t.Method("AddVolume", &Self::AddVolume);
    t.Method("SlowDown", &Self::SlowDown);
}

}  // namespace dino
