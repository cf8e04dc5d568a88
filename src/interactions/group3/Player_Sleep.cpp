/*
 * Runs a bed the dinosaur can sleep in, either asleep from the level start or after a tap on the
 * hint. Both ways end with a load object playing the sleeper, a random food picture in its dream
 * bubble and the bed's collider switched on. That collider is the gate for waking: a press on it
 * stops the running sequences, plays the wake-up and puts the dinosaur down beside the bed. m_Left
 * and m_Right hold the side it lay down from until then, since the wake-up state, exit point and
 * facing are derived from them.
 */
#include "interactions/group3/Player_Sleep.h"

#include <string>

#include "core/App.h"
#include "core/MgrAudio.h"
#include "interactions/pattern/LoadAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/UIEventListener.h"
#include "player/PlayerDragObject.h"
#include "player/Player_Controller.h"
#include "player/camera/CameraFollow.h"

namespace dino {

namespace {
// The load object's states (assets/anim/playersleep.json).
constexpr const char* kLoadName = "playersleep_load";
constexpr const char* kIdleState = "Player_SleepIdle";
// A sound, not an animator state: the audio manager is asked for it on waking.
constexpr const char* kSnore = "snoring_loop";
}  // namespace

void Player_Sleep::Init() {
    if (!InitInteraction()) return;
    m_UIDragObject = m_Player->GetComponent<PlayerDragObject>();
    m_PlayerSp = m_Player->GetComponent<SpriteRenderer>();
    m_OnPressCo = gameObject().GetComponent<Collider2D>();
    if (!m_OnPressCo) {
        // Nothing could ever wake it: the bed stays a plain prop and the level starts awake.
        Log::Error(gameObject().path() + " has no 2D collider to press; the bed is left idle");
        _Sleep->SetActive(false);
        return;
    }
    // Off until a sleeper lies ready to be woken; OnPressBed tests this same flag, so a press
    // before that does nothing.
    m_OnPressCo->setEnabled(false);
    AddHint(*_Button,
            {.startArea = _Trigger.get(),
             .armOnStay = true,
             .condition = [this] { return MayShowHint(); },
             .dropNeedsEnabled = true},
            [this] { OnClickButtonEvent(); });
    UIEventListener::Get(gameObject()).onPress.Add(*this, [this](bool down) { OnPressBed(down); });
    if (_First) {
        StartAsleep();
    } else {
        // An awake start: the camera keeps following, the still sleeper goes.
        _Button->SetActive(true);
        _Sleep->SetActive(false);
    }
}

// The control mode alone is not enough: IE_SleepEnter gives PlayerControl back while the dinosaur
// is still hidden in bed, and the second test covers that time.
bool Player_Sleep::MayShowHint() const {
    return m_PlayerControl->_ControlMode == ControlMode::PlayerControl && PlayerSeen();
}

// Adds the follow camera's own offsets to the point, so a glide ending here matches the view the
// follow takes over. Without a follow camera the bare position is used.
Vector3 Player_Sleep::ViewOf(const Transform& point) const {
    Vector3 at = point.position();
    if (m_CameraFollow) at = {at.x + m_CameraFollow->_XOffset, at.y + m_CameraFollow->_YOffset, at.z};
    return at;
}

// ---- the level start -------------------------------------------------------------------------------

void Player_Sleep::StartAsleep() {
    App::MgrAudio()->Play("lake_bg_loop", true, 1, 1);
    _Button->SetActive(false);
    OpenLevelInProp(*_RightPos, kFaceRight, _SleepTr->position(), /*keepHeight=*/false);
    // Counts as having lain down from the left, so ExitPos gives _RightPos, the same point the
    // level was opened with above.
    m_Left = true;
    m_PlayerControl->_State = State::None;
    // The controller's own flags, separate from this script's m_Left and m_Right.
    m_PlayerControl->_Left = false;
    m_PlayerControl->_Right = false;
    StartSequence(IE_FirstSleep());
}

Co Player_Sleep::IE_FirstSleep() {
    Ref<SceneObject> load = co_await CreateLoad(_SleepLeftParent.get(), kLoadName);
    if (!load) co_return;  // gave up: awake at _RightPos, shown, the hint back
    m_LoadPlayerSleep = load;
    m_LoadPlayerSleepAni = StartLoad(*load, kIdleState);
    // The still sleeper goes only now that the load object is there to replace it; when the load
    // fails, OnGiveUp hides it instead.
    _Sleep->SetActive(false);
    StartSequence(IE_EnterPlayerControllerState());
}

Co Player_Sleep::IE_EnterPlayerControllerState() {
    co_await WaitSeconds(0.8f);
    // The load object may have gone during the wait, so the handle is tested again.
    if (m_LoadPlayerSleep) InitFood(*m_LoadPlayerSleep);
    co_await WaitSeconds(0.4f);
    // 1.2 s after the load object started (0.8 + 0.4), the bed can be pressed.
    m_OnPressCo->setEnabled(true);
}

// ---- lying down --------------------------------------------------------------------------------------

void Player_Sleep::OnClickButtonEvent() {
    // A load object still held means the bed is occupied, so a second start is ignored.
    if (Ready() && !m_LoadPlayerSleep) StartSequence(IE_Sleep());
}

Co Player_Sleep::IE_Sleep() {
    Hint().Hide();
    m_OpenPassiveTrigger = false;
    // A dinosaur exactly halfway lies down from the right.
    const Reached side = co_await WalkToNearer(*_LeftPos, kFaceRight, *_RightPos, kFaceLeft);
    if (side == Reached::None) co_return;
    const bool left = side == Reached::First;
    m_Left = left;
    m_Right = !left;
    Ref<SceneObject> load =
        co_await CreateLoad(left ? _SleepLeftParent.get() : _SleepRightParent.get(), kLoadName);
    if (!load) co_return;
    m_LoadPlayerSleep = load;
    m_LoadPlayerSleepAni = StartLoad(*load, left ? "Player_SleepBerforeLeft" : "Player_SleepBerforeRight", 1,
                                     {left ? 1.0f : -1.0f, 1, 1});
    StartSequence(IE_SleepEnter(left));
}

// From the load's start: the dinosaur hidden at 0.1 s, the food at 1.9 s, the press accepted at
// 2.1 s.
Co Player_Sleep::IE_SleepEnter(bool /*left*/) {
    co_await WaitSeconds(0.1f);
    HidePlayer();
    SetCameraFollow(false);
    GlideCamera(_SleepTr->position(), 0.8f);
    co_await WaitSeconds(1.8f);
    if (m_LoadPlayerSleep) InitFood(*m_LoadPlayerSleep);
    co_await WaitSeconds(0.2f);
    // The child has control again, but the dinosaur stays hidden: only the press on the bed acts.
    m_PlayerControl->_ControlMode = ControlMode::PlayerControl;
    m_OnPressCo->setEnabled(true);
}

// Relies on the bubble being the load object's first child. The food is made as a child of the
// bubble and so moves with it.
void Player_Sleep::InitFood(SceneObject& load) {
    const auto& children = load.children();
    if (children.empty()) {
        Log::Warning(gameObject().path() + ": the load object \"" + load.name() +
                     "\" has no dream bubble (its first child); nothing is dreamt");
        return;
    }
    m_BubbleTr = &children[0]->transform();
    const std::vector<Ref<SceneObject>>& foods = _Foods;
    // The upper bound is exclusive, so n is a valid index only if _Foods is long enough: with two
    // pictures, a draw of 2 ends in the warning below.
    const int n = Random::Range(0, kFoodChoices);
    if (n >= static_cast<int>(foods.size()) || !foods[n]) {
        Log::Warning(gameObject().path() + ": _Foods has no picture at " + std::to_string(n) +
                     " (three are dreamt of); the bubble stays empty");
        return;
    }
    if (m_Food) Destroy(m_Food.get());
    m_Food = Instantiate(*foods[n], &m_BubbleTr->gameObject());
    m_Food->transform().setLocalPosition({0, 0, 0});
    m_Food->SetActive(true);
}

// ---- waking up -----------------------------------------------------------------------------------------

void Player_Sleep::OnPressBed(bool down) {
    // Releases are ignored, as is a press while the collider is off or no load object exists.
    if (!down || !Ready() || !m_OnPressCo->enabled() || !m_LoadPlayerSleep) return;
    // Must come before IE_SleepLeft is started, or it would stop the wake-up as well. Switching
    // the collider off next keeps a second press from restarting it.
    StopAllSequences();
    m_OnPressCo->setEnabled(false);
    StartSequence(IE_SleepLeft());
    App::MgrAudio()->Play("bubble_pop", false, 1, 1);
    if (m_Food) Destroy(m_Food.get());
    m_Food = nullptr;
}

// The dinosaur leaves on the far side: lying down from the right it gets up at _LeftPos facing
// left, otherwise at _RightPos facing right.
const Transform& Player_Sleep::ExitPos() const {
    return m_Right ? *_LeftPos : *_RightPos;
}

float Player_Sleep::ExitFacing() const {
    return m_Right ? kFaceLeft : kFaceRight;
}

// From the press: the wake-up state at 0.1 s, the camera glide at 1.35 s, the dinosaur back at
// 2.35 s, control at 2.55 s.
Co Player_Sleep::IE_SleepLeft() {
    co_await WaitSeconds(0.1f);
    if (m_LoadPlayerSleepAni)
        m_LoadPlayerSleepAni->Play(m_Right ? "Player_WakeUpRight" : "Player_WakeUpLeft");
    HandToSystem();
    MgrAudio& audio = *App::MgrAudio();
    if (audio.IsPlaying(kSnore)) audio.Stop(kSnore);

    co_await WaitSeconds(1.25f);
    // To where the follow will hold the view over the dinosaur standing at the exit point.
    GlideCamera(ViewOf(ExitPos()), 1, -10.0f);

    co_await WaitSeconds(1);
    // The press itself came while the child had control: a walk it asked of the hidden dinosaur is
    // dropped, or the dinosaur would walk off the exit point as soon as it is shown.
    StopPlayer();
    ShowPlayerAt(ExitPos(), ExitFacing());
    ShowPlayerFigure(true);
    if (m_PlayerSp) m_PlayerSp->setEnabled(true);
    // Released with no wait after the dinosaur is shown, so the two swap in one step.
    ReleaseLoad(m_LoadPlayerSleep);
    m_LoadPlayerSleepAni = nullptr;

    co_await WaitSeconds(0.2f);
    if (m_UIDragObject) m_UIDragObject->_Move = true;
    m_PlayerControl->_Disable = false;
    // Cleared only after ExitPos and ExitFacing were last read; any earlier, a sleeper from the
    // right would come out at _RightPos.
    m_Left = m_Right = false;
    _Button->SetActive(true);
    FinishPlay();  // the camera follows, control back, a drop may start it again
}

// Serves a failed level start as well as a failed walk or load after a tap, so it resets what
// either may have changed.
void Player_Sleep::OnGiveUp() {
    HintInteraction::OnGiveUp();
    // Awake where it stands, whatever the level start had hidden.
    _Sleep->SetActive(false);
    _Button->SetActive(true);
    m_OnPressCo->setEnabled(false);
    if (m_Food) Destroy(m_Food.get());
    m_Food = nullptr;
    m_Left = m_Right = false;
    m_LoadPlayerSleepAni = nullptr;
    if (m_UIDragObject) m_UIDragObject->_Move = true;
}

// The compiler does not compare the strings with the members beside them, so renaming a member
// leaves its registered name as it was.
DINO_REGISTER(Player_Sleep, HintInteraction) {
    t.Field("_SleepLeftParent", &Player_Sleep::_SleepLeftParent);
    t.Field("_SleepRightParent", &Player_Sleep::_SleepRightParent);
    t.Field("_Sleep", &Player_Sleep::_Sleep);
    t.Field("_Button", &Player_Sleep::_Button);
    t.Field("_Trigger", &Player_Sleep::_Trigger);
    t.Field("_SleepTr", &Player_Sleep::_SleepTr);
    t.Field("_LeftPos", &Player_Sleep::_LeftPos);
    t.Field("_RightPos", &Player_Sleep::_RightPos);
    t.Field("_First", &Player_Sleep::_First);
    t.Field("_Foods", &Player_Sleep::_Foods);
    t.Field("m_PlayerSp", &Player_Sleep::m_PlayerSp);
    t.Field("m_BubbleTr", &Player_Sleep::m_BubbleTr);
    t.Field("m_OnPressCo", &Player_Sleep::m_OnPressCo);
    t.Field("m_UIDragObject", &Player_Sleep::m_UIDragObject);
    t.Field("m_Food", &Player_Sleep::m_Food);
    t.Field("m_LoadPlayerSleep", &Player_Sleep::m_LoadPlayerSleep);
    t.Field("m_LoadPlayerSleepAni", &Player_Sleep::m_LoadPlayerSleepAni);
    t.Field("m_Left", &Player_Sleep::m_Left);
    t.Field("m_Right", &Player_Sleep::m_Right);
    t.Method("OnClickButtonEvent", &Player_Sleep::OnClickButtonEvent);
}

}  // namespace dino
