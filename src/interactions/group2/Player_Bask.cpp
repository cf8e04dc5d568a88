#include "interactions/group2/Player_Bask.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "interactions/pattern/LoadAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/motion/TweenAlpha.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIEventListener.h"
#include "player/PlayerDragObject.h"
#include "player/Player_Controller.h"

namespace dino {

namespace {
// The load objects' states (assets/anim/bask_enter.json, bask.json) and the sunshade's
// (assets/anim/sunshade.json): "SunShade" opens it over a dinosaur lying down, "SunShade_Open" is it
// open in the breeze (the level start), "SunShade_Close" folds it.
constexpr const char* kEnterState = "Bask_Enter";
constexpr const char* kLoopState = "Bask_Loop";
constexpr const char* kExitState = "Bask_Exit";
constexpr const char* kShadeOpening = "SunShade";
constexpr const char* kShadeOpen = "SunShade_Open";
constexpr const char* kShadeClose = "SunShade_Close";
constexpr const char* kSinging = "cartoon_singing_loop";
}  // namespace

void Player_Bask::Init() {
    if (!InitInteraction()) return;
    m_UIDragObject = m_Player->GetComponent<PlayerDragObject>();
    m_PlayerSp = m_Player->GetComponent<SpriteRenderer>();
    m_OnClickCo = _LoadBaskLoopParent->GetComponent<Collider2D>();
    _Glasses->SetActive(false);
    _SaskIdle->SetActive(false);
    if (!m_OnClickCo) {
        // Nothing could ever end the basking: the shade stays a plain prop.
        Log::Error(gameObject().path() + ": _LoadBaskLoopParent \"" + _LoadBaskLoopParent->path() +
                   "\" has no 2D collider to press; the sunshade is left idle");
        return;
    }
    m_OnClickCo->setEnabled(false);
    // Shown on every step of the stay while the child has the dinosaur, so it comes back by itself
    // once the basking is over and control returns.
    AddHint(*_Button,
            {.startArea = _Trigger.get(),
             .armOnStay = true,
             .condition = [this] { return MayShowHint(); },
             .dropNeedsEnabled = true},
            [this] { OnClickButtonEvent(); });
    UIEventListener::Get(*_LoadBaskLoopParent).onPress.Add(*this, [this](bool down) { OnPressFigure(down); });
    if (_First) StartBasking();
}

bool Player_Bask::MayShowHint() const {
    return m_PlayerControl->_ControlMode == ControlMode::PlayerControl && PlayerSeen();
}

void Player_Bask::OnClickButtonEvent() {
    if (Ready()) StartSequence(IE_Bask());
}

Co Player_Bask::IE_Bask() {
    Hint().Hide();
    const bool arrived = co_await WalkTo(*_BaskEnterPos, kFaceLeft);
    if (!arrived) co_return;
    co_await WaitSeconds(0.2f);
    const bool entered = co_await Enter();
    if (!entered) co_return;  // gave up: the dinosaur stands at the shade, the shade folded
    const bool basking = co_await IE_BaskLoop();
    if (!basking) co_return;
    // Basking until the press on the figure (Exit).
}

Task<bool> Player_Bask::Enter() {
    SetCameraFollow(false);
    m_PlayerControl->_PlayerAudio(PlayerAudio::Stop);
    StopPlayer();
    PlacePlayer(*_BaskEnterPos, kFaceLeft);
    m_LoadBaskEnter = co_await CreateLoad(_LoadBaskEnterParent.get(), "bask_enter_load");
    if (!m_LoadBaskEnter) co_return false;
    m_LoadBaskEnterAni = StartLoad(*m_LoadBaskEnter, kEnterState);
    _SunShadeAni->Play(kShadeOpening);
    HidePlayer();
    co_return true;
}

Task<bool> Player_Bask::IE_BaskLoop() {
    co_await WaitSeconds(0.4f);
    if (SceneObject* camera = CameraObject()) {
        const Vector3 at = camera->transform().position();
        GlideCamera({_Trigger->transform().position().x, at.y, 0}, 1);
    }
    co_await WaitSeconds(1);
    Ref<SceneObject> loop = co_await CreateLoad(_LoadBaskLoopParent.get(), "bask_load");
    if (!loop) co_return false;
    BeginLoop(loop);
    ReleaseLoad(m_LoadBaskEnter);
    m_LoadBaskEnterAni = nullptr;
    // The child has control, but the dinosaur stays hidden: only the press on the figure does anything.
    m_PlayerControl->_ControlMode = ControlMode::PlayerControl;
    co_return true;
}

void Player_Bask::StartBasking() {
    App::MgrAudio()->Play("small-stream_loop", true, 1, 1);
    SetActiveUntilDone(*_SaskIdle, true);
    SetActiveUntilDone(*_Button, false);
    _SunShadeAni->Play(kShadeOpen);
    OpenLevelInProp(*_BaskExitPos, kFaceLeft, _Trigger->transform().position(), /*keepHeight=*/true);
    StartSequence(IE_FirstBask());
}

Co Player_Bask::IE_FirstBask() {
    Ref<SceneObject> loop = co_await CreateLoad(_LoadBaskLoopParent.get(), "bask_load");
    if (!loop) co_return;  // gave up: the dinosaur stands up by the folded shade, the hint back
    BeginLoop(loop);
    _SaskIdle->SetActive(false);
    HandToSystem();
    m_PlayerControl->_State = State::None;
}

void Player_Bask::BeginLoop(Ref<SceneObject> loop) {
    m_LoadBaskLoop = loop;
    m_LoadBaskLoopAni = StartLoad(*m_LoadBaskLoop, kLoopState);
    m_OnClickCo->setEnabled(true);
}

void Player_Bask::OnPressFigure(bool down) {
    if (down && Ready() && m_OnClickCo && m_OnClickCo->enabled() && m_LoadBaskLoop) Exit();
}

void Player_Bask::Exit() {
    if (!Ready() || !m_LoadBaskLoop || !m_OnClickCo || !m_OnClickCo->enabled()) return;
    m_OnClickCo->setEnabled(false);
    MgrAudio& audio = *App::MgrAudio();
    if (audio.IsPlaying(kSinging)) audio.Stop(kSinging);
    if (m_LoadBaskLoopAni) m_LoadBaskLoopAni->Play(kExitState);
    HandToSystem();  // no walk or drag while it gets up
    StartSequence(IE_ExitSunShade());
}

Co Player_Bask::IE_ExitSunShade() {
    co_await WaitSeconds(0.6f);
    GlideCamera(*_BaskExitPos, 0.8f);
    _SunShadeAni->Play(kShadeClose);

    co_await WaitSeconds(0.8f);
    _Glasses->SetActive(true);
    if (auto* glasses = _Glasses->GetComponent<SpriteRenderer>()) glasses->color = Color::White();
    ShowPlayerAt(*_BaskExitPos, kFaceLeft);
    ShowPlayerFigure(true);
    if (m_PlayerSp) m_PlayerSp->setEnabled(true);
    ReleaseLoad(m_LoadBaskLoop);
    m_LoadBaskLoopAni = nullptr;
    // Whatever pinned or locked it before, the child can walk and drag it again.
    if (m_UIDragObject) m_UIDragObject->_Move = true;
    m_PlayerControl->_Disable = false;
    _Button->SetActive(true);
    FinishPlay();  // the hint's button back, camera following, control back

    co_await WaitSeconds(0.2f);
    TweenAlpha::Begin(*_Glasses, 0.5f, 0);
    co_await WaitSeconds(0.5f);
    _Glasses->SetActive(false);
}

void Player_Bask::OnGiveUp() {
    HintInteraction::OnGiveUp();
    _SaskIdle->SetActive(false);
    _Glasses->SetActive(false);
    m_OnClickCo->setEnabled(false);
    const std::string& shade = _SunShadeAni->currentStateName();
    if (shade == kShadeOpening || shade == kShadeOpen) _SunShadeAni->Play(kShadeClose);
    if (m_UIDragObject) m_UIDragObject->_Move = true;
}

DINO_REGISTER(Player_Bask, HintInteraction) {
    t.Field("_Button", &Player_Bask::_Button);
    t.Field("_Trigger", &Player_Bask::_Trigger);
    t.Field("_Visible", &Player_Bask::_Visible);
    t.Field("_Glasses", &Player_Bask::_Glasses);
    t.Field("_SunShadeAni", &Player_Bask::_SunShadeAni);
    t.Field("_LoadBaskEnterParent", &Player_Bask::_LoadBaskEnterParent);
    t.Field("_LoadBaskLoopParent", &Player_Bask::_LoadBaskLoopParent);
    t.Field("_SaskIdle", &Player_Bask::_SaskIdle);
    t.Field("_BaskEnterPos", &Player_Bask::_BaskEnterPos);
    t.Field("_BaskExitPos", &Player_Bask::_BaskExitPos);
    t.Field("_First", &Player_Bask::_First);
    t.Field("m_OnClickCo", &Player_Bask::m_OnClickCo);
    t.Field("m_UIDragObject", &Player_Bask::m_UIDragObject);
    t.Field("m_PlayerSp", &Player_Bask::m_PlayerSp);
    t.Field("m_LoadBaskEnter", &Player_Bask::m_LoadBaskEnter);
    t.Field("m_LoadBaskLoop", &Player_Bask::m_LoadBaskLoop);
    t.Field("m_LoadBaskEnterAni", &Player_Bask::m_LoadBaskEnterAni);
    t.Field("m_LoadBaskLoopAni", &Player_Bask::m_LoadBaskLoopAni);
    t.Method("OnClickButtonEvent", &Player_Bask::OnClickButtonEvent);
    t.Method("Exit", &Player_Bask::Exit);
}

}  // namespace dino
