#include "interactions/group1/Player_Tyrannosaurus.h"

#include "behaviours/VisibleEvent.h"
#include "interactions/pattern/LoadAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"
#include "player/Player_Controller.h"

namespace dino {
namespace {
constexpr const char* kRoarState = "Tyrannosaurus_Frigte Load";
constexpr const char* kFrightenedState = "Player_Frightened";
}  // namespace

void Player_Tyrannosaurus::Init() {
    if (!InitInteraction()) return;
    m_SceneTyrannosaurusAni = _SceneTyrannosaurus->GetComponent<Animator>();
    if (!m_SceneTyrannosaurusAni)
        Log::Warning("Player_Tyrannosaurus on '" + gameObject().path() + "': '" +
                     _SceneTyrannosaurus->path() + "' has no Animator");
    // Still until its head is first seen; the relay then runs it only while the head is on screen.
    SwitchSceneAnimator(false);
    VisibleEvent& head = VisibleEvent::Get(*_TyrannosaurusHead);
    head.Event_BecameInvisible.Add(*this, [this] { SwitchSceneAnimator(false); });
    head.Event_BecameVisible.Add(*this, [this] { SwitchSceneAnimator(true); });

    // Armed on every step the feet stay in the area, and only while the child has the dinosaur: a
    // dinosaur walked or dropped there by the system never shows the hint.
    AddHint(*_Button,
            {.startArea = _StartPos.get(),
             .armOnStay = true,
             .condition = [this] { return UnderPlayerControl(); },
             .pulse = true},
            [this] { OnClickButtonEvent(); });
}

bool Player_Tyrannosaurus::UnderPlayerControl() const {
    return m_PlayerControl && m_PlayerControl->_ControlMode == ControlMode::PlayerControl;
}

void Player_Tyrannosaurus::SwitchSceneAnimator(bool on) {
    if (Animator* a = m_SceneTyrannosaurusAni.get()) a->setEnabled(on);
}

void Player_Tyrannosaurus::HideSceneTyrannosaurus() {
    SwitchSceneAnimator(false);
    _SceneTyrannosaurus->SetActive(false);
    UntilDone([this] { ShowSceneTyrannosaurus(); });  // a play that gives up brings it back too
}

void Player_Tyrannosaurus::ShowSceneTyrannosaurus() {
    if (SceneObject* rex = _SceneTyrannosaurus.get()) rex->SetActive(true);
    SwitchSceneAnimator(true);
}

void Player_Tyrannosaurus::OnClickButtonEvent() {
    StartSequence(IE_Tyrannosaurus());
}

Co Player_Tyrannosaurus::IE_Tyrannosaurus() {
    Hint().Hide();
    const bool arrived = co_await WalkTo(_StartPos->transform(), kFaceLeft);
    if (!arrived) co_return;

    co_await WaitSeconds(0.2f);
    _LoadTyrannosaurus = co_await CreateLoad(&gameObject(), "tyrannosaurus_load");
    if (!_LoadTyrannosaurus) co_return;
    m_LoadTyrannosaurusAni = StartLoad(*_LoadTyrannosaurus, kRoarState);
    // Both are children of this object: the stand-in takes the scene one's place exactly.
    _LoadTyrannosaurus->transform().setLocalPosition(_SceneTyrannosaurus->transform().localPosition());
    HideSceneTyrannosaurus();

    co_await WaitSeconds(0.4f);
    _LoadPlayer = co_await CreateLoad(_PlayerParent.get(), "player_frightened_load");
    if (!_LoadPlayer) co_return;
    m_LoadPlayerAni = StartLoad(*_LoadPlayer, kFrightenedState);
    SetCameraFollow(false);
    HidePlayer();

    co_await WaitSeconds(2.3f);
    // The cry: the controller plays it whether or not its own object is active.
    m_PlayerControl->_PlayerAudio(PlayerAudio::Suprise);

    co_await WaitSeconds(1.2f);
    ReleaseLoad(_LoadTyrannosaurus);
    ShowSceneTyrannosaurus();

    co_await WaitSeconds(1.4f);
    ShowPlayerAt(_EndPos->transform(), kFaceLeft);
    StopPlayer();
    GlideCamera(_EndPos->transform(), 0.3f);

    co_await WaitSeconds(0.3f);
    ReleaseLoad(_LoadPlayer);
    FinishPlay();  // control back, the camera following, a later drop allowed again
}

DINO_REGISTER(Player_Tyrannosaurus, HintInteraction) {
    t.Field("_StartPos", &Player_Tyrannosaurus::_StartPos);
    t.Field("_EndPos", &Player_Tyrannosaurus::_EndPos);
    t.Field("_Button", &Player_Tyrannosaurus::_Button);
    t.Field("_PlayerParent", &Player_Tyrannosaurus::_PlayerParent);
    t.Field("_TyrannosaurusHead", &Player_Tyrannosaurus::_TyrannosaurusHead);
    t.Field("_SceneTyrannosaurus", &Player_Tyrannosaurus::_SceneTyrannosaurus);
    t.Field("_LoadPlayer", &Player_Tyrannosaurus::_LoadPlayer);
    t.Field("_LoadTyrannosaurus", &Player_Tyrannosaurus::_LoadTyrannosaurus);
    t.Method("OnClickButtonEvent", &Player_Tyrannosaurus::OnClickButtonEvent);
}

}  // namespace dino
