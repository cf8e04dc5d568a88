#include "interactions/group3/Player_Elevator.h"

#include <memory>
#include <string>

#include "behaviours/Collider2DEvent.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrPrefab.h"
#include "core/MgrTool.h"
#include "interactions/pattern/KitWaits.h"
#include "interactions/pattern/LoadHandOff.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/motion/TweenPosition.h"
#include "platform/motion/TweenScale.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"
#include "player/Player_Controller.h"
#include "water/SimulateRopeEvent.h"

namespace dino {

namespace {
// The load objects and their states (assets/anim/playerjumplift.json on the first child of
// Prefabs/playerjumplift_load, assets/anim/wubodragon_load.json) and the scene dragon's idle
// (assets/anim/elevator_dragon.json). "Elevator_DragonIdle Load" has a space in it.
constexpr const char* kJumpLoad = "playerjumplift_load";
constexpr const char* kDragonLoad = "wubodragon_load";
constexpr const char* kJumpEnter = "Elevator_PlayerJumpDownEnter";
constexpr const char* kJumpExit = "Elevator_PlayerJumpDownExit";
constexpr const char* kDragonBefore = "Elevator_DragonBefore";
constexpr const char* kDragonAfter = "Elevator_DragonAfter";
constexpr const char* kDragonIdleLoad = "Elevator_DragonIdle Load";
constexpr const char* kSceneDragonIdle = "Elevator_DragonIdle";

void MultPlay(const char* clip) {
    if (MgrAudio* audio = App::MgrAudio()) audio->MultPlay(clip, 1, 1);
}

// However the waiting sequence ends, a dragon that comes too late is not kept.
struct AbandonOnExit {
    std::shared_ptr<LoadHandOff> handOff;
    ~AbandonOnExit() { handOff->Abandon(); }
};
}  // namespace

void Player_Elevator::Init() {
    if (!InitInteraction()) return;  // logs each unset field; the elevator then stays where it is
    m_SceneWuboDragonAni = _SceneWuboDragon->GetComponent<Animator>();
    auto freeAt = [this](SceneObject* button) {
        return [this, button] {
            return m_PlayerControl->_ControlMode == ControlMode::PlayerControl && !m_Busy &&
                   button->activeSelf();
        };
    };
    AddHint(*_ButtonDown,
            {.startArea = _DownTrigger.get(),
             .armOnStay = true,
             .condition = freeAt(_ButtonDown.get()),
             .dropNeedsEnabled = true,
             .pulse = true},
            [this] { OnClickDownButtonEvent(); });
    AddHint(*_ButtonUp,
            {.startArea = _UpTrigger.get(),
             .armOnStay = true,
             .condition = freeAt(_ButtonUp.get()),
             .dropNeedsEnabled = true,
             .pulse = true},
            [this] { OnClickUpButtonEvent(); });
    m_ButtonDownCo = Hint(0).collider();
    m_ButtonDownScale = Hint(0).pulse();
    m_ButtonUpCo = Hint(1).collider();
    m_ButtonUpScale = Hint(1).pulse();
    _ButtonUp->SetActive(false);

    // The timers call through handles: they outlive this script if the script alone goes.
    if (MgrTool* tool = App::MgrTool()) {
        Ref<Animator> sceneDragon = m_SceneWuboDragonAni;
        tool->RandomMethod(
            *_SceneWuboDragon,
            [sceneDragon] {
                if (sceneDragon) sceneDragon->Play(kSceneDragonIdle);
            },
            kIdleMin, kIdleMax);
    }
    Collider2DEvent::Get(*_LeavesTriggerLeft)
        .Event_TriggerEnter2D.Add(*this, [this](SceneObject&, Collider2D& other) { OnLeaves(other, true); });
    Collider2DEvent::Get(*_LeavesTriggerRight)
        .Event_TriggerEnter2D.Add(*this, [this](SceneObject&, Collider2D& other) { OnLeaves(other, false); });
    Collider2DEvent::Get(*_DownTrigger)
        .Event_TriggerStay2D.Add(*this, [this](SceneObject&, Collider2D& other) { OnCall(other, false); });
    Collider2DEvent::Get(*_UpTrigger).Event_TriggerStay2D.Add(*this, [this](SceneObject&, Collider2D& other) {
        OnCall(other, true);
    });
}

void Player_Elevator::OnClickDownButtonEvent() {
    if (!Ready() || m_Busy) return;
    StartSequence(IE_Ride(false));
}

void Player_Elevator::OnClickUpButtonEvent() {
    if (!Ready() || m_Busy) return;
    StartSequence(IE_Ride(true));
}

// Both rides: the walk to the boarding point, the hop onto the right pedal, then the ride itself.
Co Player_Elevator::IE_Ride(bool up) {
    m_Busy = true;
    m_isUp = up;
    Hint(up ? 1 : 0).Hide();
    HandToSystem();
    SceneObject* point = _UpTr.get();
    if (!up) {
        // The strictly nearer lower point; a dinosaur exactly halfway boards at the right one.
        m_isRight = NearerOf(_DownLeftTr->transform(), _DownRightTr->transform()) == Reached::Second;
        m_isLeft = !m_isRight;
        point = m_isRight ? _DownRightTr.get() : _DownLeftTr.get();
    }
    const bool fromLeft = point == _DownLeftTr.get();
    const bool arrived = co_await WalkTo(point->transform(), kKeepFacing);
    if (!arrived) co_return;  // gave up: control is back, the hint shows again
    m_isLeft = m_isRight = false;
    m_PlayerControl->_PlayerAudio(PlayerAudio::Stop);  // no walking loop under the hidden dinosaur
    if (up) m_PlayerControl->_IdleState = IdleState::LandIdle;
    SetCameraFollow(false);
    GlideCamera(_CameraTr->transform(), kBoardCameraSeconds);

    m_LoadPlayerJump = co_await CreateLoad(_PedalRight.get(), kJumpLoad);
    if (!m_LoadPlayerJump) co_return;  // gave up: the dinosaur is shown where it stands
    m_LoadPlayerJump->transform().setLocalPosition(kJumpLoadAt);
    m_LoadPlayerJump->transform().setLocalScale({fromLeft ? -1.0f : 1.0f, 1, 1});
    const auto& parts = m_LoadPlayerJump->children();
    m_LoadPlayerJumpAni = parts.empty() ? nullptr : parts.front()->GetComponent<Animator>();
    if (!m_LoadPlayerJumpAni) {
        GiveUp(std::string("the first child of \"") + kJumpLoad + "\" has no Animator");
        co_return;
    }
    m_LoadPlayerJumpAni->Play(kJumpEnter);
    MultPlay("jump_land");
    HidePlayer();
    // The other landing's hint is ready by the time the dinosaur gets there.
    SetButtons(!up);
    m_Switched = true;
    if (up)
        co_await IE_UpEnter();
    else
        co_await IE_DownEnter();
}

// The ride up: the dragon hops onto the raised left pedal, the right one carries the dinosaur up.
Co Player_Elevator::IE_DownEnter() {
    co_await WaitSeconds(kStepSeconds);
    const bool made = co_await MakeDragonLoad();
    if (!made) {
        GiveUp(std::string("the load animation object \"") + kDragonLoad + "\" could not be made");
        co_return;
    }
    m_LoadDragonAni->Play(kDragonBefore);
    MultPlay("jump_land");
    _SceneWuboDragon->SetActive(false);

    co_await WaitSeconds(kStepSeconds);
    LiftUp();
    m_State = WuboDragonState::Idle;
    if (MgrTool* tool = App::MgrTool()) {
        Ref<Player_Elevator> self(this);
        tool->RandomMethod(
            *m_LoadWuboDragon,
            [self] {
                if (self) self->DragonLoadIdle();
            },
            kIdleMin, kIdleMax);
    }

    co_await WaitSeconds(_MoveTime);
    if (m_LoadPlayerJump) m_LoadPlayerJump->transform().setLocalScale({-1, 1, 1});
    if (m_LoadPlayerJumpAni) m_LoadPlayerJumpAni->Play(kJumpExit);
    MultPlay("jump_land");

    co_await WaitSeconds(kStepSeconds);
    ShowPlayerAt(_UpTr->transform(), kFaceRight);
    ReleaseLoad(m_LoadPlayerJump);
    Ref<Tweener> glide = GlideCamera(FollowView(_UpTr->transform()), kStepSeconds);

    co_await WaitSeconds(kStepSeconds);
    co_await SettleCamera(glide);
    m_Switched = false;
    FinishPlay();  // the camera following, control back, a drop may start it again
}

// The ride down: the pedals swap back, the dragon hops off onto its perch, the dinosaur off at the
// lower landing's left point, whichever point it boarded at before.
Co Player_Elevator::IE_UpEnter() {
    co_await WaitSeconds(kStepSeconds);
    LiftDown();
    m_State = WuboDragonState::Jump;  // the dragon's idles stop now; its timer runs on until it goes

    co_await WaitSeconds(_MoveTime);
    if (m_LoadDragonAni) m_LoadDragonAni->Play(kDragonAfter);
    MultPlay("jump_land");

    co_await WaitSeconds(kStepSeconds);
    _SceneWuboDragon->SetActive(true);
    ReleaseDragonLoad();
    if (m_LoadPlayerJumpAni) m_LoadPlayerJumpAni->Play(kJumpExit);
    MultPlay("jump_land");

    co_await WaitSeconds(kStepSeconds);
    ShowPlayerAt(_DownLeftTr->transform(), kFaceLeft);
    ReleaseLoad(m_LoadPlayerJump);
    Ref<Tweener> glide = GlideCamera(FollowView(_DownLeftTr->transform()), kStepSeconds);

    co_await WaitSeconds(kStepSeconds);
    co_await SettleCamera(glide);
    m_Switched = false;
    FinishPlay();
}

// The elevator comes down empty to a dinosaur on the lower landing (lifted off the top one).
Co Player_Elevator::IE_CallDown() {
    m_Busy = true;
    _ButtonUp->SetActive(false);
    LiftDown();
    m_State = WuboDragonState::Jump;
    co_await WaitSeconds(_MoveTime);
    if (m_LoadDragonAni) m_LoadDragonAni->Play(kDragonAfter);
    MultPlay("jump_land");
    co_await WaitSeconds(kStepSeconds);
    _SceneWuboDragon->SetActive(true);
    ReleaseDragonLoad();
    SetButtons(false);
    m_Busy = false;
    Hint(0).Rearm();
}

// The elevator comes up empty to a dinosaur on the top landing: the dragon hops on to send it.
Co Player_Elevator::IE_CallUp() {
    m_Busy = true;
    _ButtonDown->SetActive(false);
    const bool made = co_await MakeDragonLoad();
    if (made) {
        m_LoadDragonAni->Play(kDragonBefore);
        MultPlay("jump_land");
    } else {
        Log::Warning(gameObject().path() + ": the load animation object \"" + kDragonLoad +
                     "\" could not be made; the elevator comes up without the dragon");
    }
    _SceneWuboDragon->SetActive(false);  // on its perch it would sink with the pedal
    co_await WaitSeconds(kStepSeconds);
    LiftUp();
    m_State = WuboDragonState::Idle;
    if (MgrTool* tool = App::MgrTool(); tool && m_LoadWuboDragon) {
        Ref<Player_Elevator> self(this);
        tool->RandomMethod(
            *m_LoadWuboDragon,
            [self] {
                if (self) self->DragonLoadIdle();
            },
            kIdleMin, kIdleMax);
    }
    co_await WaitSeconds(_MoveTime);
    SetButtons(true);
    m_Busy = false;
    Hint(1).Rearm();
}

// The glide may still have its last frame to go when the ride's time is up: following again before
// it lands would move the camera twice in that frame.
Co Player_Elevator::SettleCamera(Ref<Tweener> glide) {
    if (glide && glide->enabled()) {
        const bool landed = co_await WaitTween(glide);
        (void)landed;  // a glide that went away leaves the camera where it is: the follow takes it
    }
}

Task<bool> Player_Elevator::MakeDragonLoad() {
    auto handOff = std::make_shared<LoadHandOff>();
    AbandonOnExit guard{handOff};
    App::MgrPrefab()->Create(
        _SceneWuboDragonParent.get(), kDragonLoad, [handOff](SceneObject* go) { handOff->Arrive(go); },
        PrefabFrom::Auto);
    // Packaged templates are made inside Create: one that did not arrive then never will.
    const bool fromBundle = App::MgrConfig() && App::MgrConfig()->_AssetType == AssetType::Bundle;
    if (!handOff->arrived() && fromBundle) {
        const float giveUp = Time::time() + kLoadPatience;
        WaitUntil came([handOff, giveUp] { return handOff->arrived() || Time::time() >= giveUp; });
        co_await came;
    }
    m_LoadWuboDragon = handOff->Take();
    if (!m_LoadWuboDragon) co_return false;
    m_LoadWuboDragon->transform().setLocalPosition(_SceneWuboDragon->transform().localPosition());
    m_LoadDragonAni = m_LoadWuboDragon->GetComponent<Animator>();
    if (!m_LoadDragonAni) {
        ReleaseDragonLoad();
        co_return false;
    }
    co_return true;
}

void Player_Elevator::ReleaseDragonLoad() {
    if (m_LoadWuboDragon) App::MgrPrefab()->Unload(m_LoadWuboDragon.get(), 0);  // its idle timer ends with it
    m_LoadWuboDragon = nullptr;
    m_LoadDragonAni = nullptr;
}

void Player_Elevator::DragonLoadIdle() {
    if (m_State == WuboDragonState::Idle && m_LoadDragonAni) m_LoadDragonAni->Play(kDragonIdleLoad);
}

void Player_Elevator::LiftUp() {
    m_isHide = true;
    if (m_SimulateRopEvent) m_SimulateRopEvent->LiftUp();
    MultPlay("rope_loop");
    TweenPosition::Begin(*_PedalLeft, _MoveTime, kLiftUpLeft);
    TweenPosition::Begin(*_PedalRight, _MoveTime, kLiftUpRight);
    TweenScale::Begin(*_RopeLeft, _MoveTime, kLiftUpRopeLeft);
    TweenScale::Begin(*_RopeRight, _MoveTime, kLiftUpRopeRight);
}

void Player_Elevator::LiftDown() {
    m_isHide = false;
    if (m_SimulateRopEvent) m_SimulateRopEvent->LiftDown();
    MultPlay("rope_loop");
    TweenPosition::Begin(*_PedalLeft, _MoveTime, kLiftDownLeft);
    TweenPosition::Begin(*_PedalRight, _MoveTime, kLiftDownRight);
    TweenScale::Begin(*_RopeLeft, _MoveTime, kLiftDownRopeLeft);
    TweenScale::Begin(*_RopeRight, _MoveTime, kLiftDownRopeRight);
}

void Player_Elevator::SetButtons(bool up) {
    _ButtonUp->SetActive(up);
    _ButtonDown->SetActive(!up);
}

Vector3 Player_Elevator::FollowView(const Transform& point) const {
    Vector3 at = point.position();
    if (m_CameraFollow) at.y += m_CameraFollow->_YOffset;
    return at;
}

// A dinosaur standing at a landing the elevator is not at (no ride running) calls it over.
void Player_Elevator::OnCall(Collider2D& other, bool atTop) {
    if (!Ready() || m_Busy || atTop == m_isHide || !other.CompareTag("Player_Foot")) return;
    if (m_PlayerControl->_ControlMode != ControlMode::PlayerControl) return;
    if (m_PlayerControl->_State != State::Stop && m_PlayerControl->_State != State::Walk) return;
    StartSequence(atTop ? IE_CallUp() : IE_CallDown());
}

void Player_Elevator::OnLeaves(Collider2D& other, bool showWhenUp) {
    if (!other.CompareTag("Leaves")) return;
    if (auto* sprite = other.gameObject().GetComponent<SpriteRenderer>())
        sprite->setEnabled(m_isHide == showWhenUp);
}

void Player_Elevator::OnGiveUp() {
    if (m_Switched) SetButtons(m_isUp);  // the buttons as they were before the dinosaur boarded
    m_Switched = false;
    HintInteraction::OnGiveUp();  // a hint whose area holds the feet shows again
}

void Player_Elevator::OnPlayEnded() {
    m_Busy = false;
    m_isLeft = m_isRight = false;
    m_LoadPlayerJump = nullptr;  // the kit releases it
    m_LoadPlayerJumpAni = nullptr;
    HintInteraction::OnPlayEnded();
}

DINO_REGISTER(Player_Elevator, HintInteraction) {
    using Self = Player_Elevator;
    t.Field("_ButtonDown", &Self::_ButtonDown);
    t.Field("_ButtonUp", &Self::_ButtonUp);
    t.Field("_DownTrigger", &Self::_DownTrigger);
    t.Field("_UpTrigger", &Self::_UpTrigger);
    t.Field("_DownLeftTr", &Self::_DownLeftTr);
    t.Field("_DownRightTr", &Self::_DownRightTr);
    t.Field("_UpTr", &Self::_UpTr);
    t.Field("_PedalLeft", &Self::_PedalLeft);
    t.Field("_PedalRight", &Self::_PedalRight);
    t.Field("_RopeLeft", &Self::_RopeLeft);
    t.Field("_RopeRight", &Self::_RopeRight);
    t.Field("_LeavesTriggerLeft", &Self::_LeavesTriggerLeft);
    t.Field("_LeavesTriggerRight", &Self::_LeavesTriggerRight);
    t.Field("_SceneWuboDragon", &Self::_SceneWuboDragon);
    t.Field("_SceneWuboDragonParent", &Self::_SceneWuboDragonParent);
    t.Field("_CameraTr", &Self::_CameraTr);
    t.Field("m_SimulateRopEvent", &Self::m_SimulateRopEvent);
    t.Field("_MoveTime", &Self::_MoveTime);
    t.Field("m_ButtonUpCo", &Self::m_ButtonUpCo);
    t.Field("m_ButtonDownCo", &Self::m_ButtonDownCo);
    t.Field("m_ButtonUpScale", &Self::m_ButtonUpScale);
    t.Field("m_ButtonDownScale", &Self::m_ButtonDownScale);
    t.Field("m_LoadPlayerJump", &Self::m_LoadPlayerJump);
    t.Field("m_LoadPlayerJumpAni", &Self::m_LoadPlayerJumpAni);
    t.Field("m_LoadWuboDragon", &Self::m_LoadWuboDragon);
    t.Field("m_LoadDragonAni", &Self::m_LoadDragonAni);
    t.Field("m_SceneWuboDragonAni", &Self::m_SceneWuboDragonAni);
    t.Field("m_State", &Self::m_State);
    t.Field("m_isHide", &Self::m_isHide);
    t.Field("m_isUp", &Self::m_isUp);
    t.Field("m_isLeft", &Self::m_isLeft);
    t.Field("m_isRight", &Self::m_isRight);
    t.Method("OnClickDownButtonEvent", &Self::OnClickDownButtonEvent);
    t.Method("OnClickUpButtonEvent", &Self::OnClickUpButtonEvent);
    t.Method("LiftUp", &Self::LiftUp);
    t.Method("LiftDown", &Self::LiftDown);
}

}  // namespace dino
