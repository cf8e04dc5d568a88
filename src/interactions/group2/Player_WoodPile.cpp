#include "interactions/group2/Player_WoodPile.h"

#include "behaviours/Collider2DEvent.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "interactions/pattern/KitWaits.h"
#include "platform/anim/Animator.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIEventListener.h"
#include "player/Player_Controller.h"
#include "player/camera/CameraFollow.h"

namespace dino {

namespace {
// The load object's state (assets/anim/player_woodpile.json).
constexpr const char* kPushState = "Player_WoodPile";
}  // namespace

void Player_WoodPile::Init() {
    if (!InitInteraction()) return;
    _WoodEndState->SetActive(false);
    // The kit takes the start area's enter and exit and the drops; the taps follow this pile's own
    // rule (OnTap), and so does the stay (OnFeetStay).
    AddHint(*_Button,
            {.startArea = _Trigger.get(),
             .condition = [this] { return CanShowHint(); },
             .tap = HintButton::Tap::Never,
             .dropNeedsEnabled = true,
             .pulse = true},
            [this] { OnClickButtonEvent(); });
    UIEventListener::Get(*_Button).onClick.Add(*this, [this] { OnTap(); });
    Collider2DEvent::Get(*_Trigger).Event_TriggerStay2D.Add(*this, [this](SceneObject&, Collider2D& other) {
        if (other.CompareTag("Player_Foot") && CanShowHint()) Hint().Show();
    });
    ResetWhenUnseen(*this, _Visible->gameObject(), [this] { SetUpPile(); });
}

// The hint shows on every step the feet stay in the area while the child has the dinosaur (never
// while the pushed pile's button is put away); it goes only when they leave, so a hint shown before
// a drop or a carry can still be tapped then.
bool Player_WoodPile::CanShowHint() const {
    return _Button->activeInHierarchy() && m_PlayerControl->_ControlMode == ControlMode::PlayerControl;
}

// Any tap on the shown hint while the dinosaur is not locked, with the tap sound; others are ignored
// without it.
void Player_WoodPile::OnTap() {
    if (!Ready() || m_Pushing || !Hint().shown() || m_PlayerControl->_Disable) return;
    OnClickButtonEvent();
    App::MgrAudio()->Play("touch_blinking", false, 1, 1);
}

// Out of view the pile stands again with its hint. Not during a push: the end of the play shows the
// fallen pile, which would then lie beside a standing one.
void Player_WoodPile::SetUpPile() {
    if (m_Pushing || !Ready()) return;
    _WoodEndState->SetActive(false);
    _WoodStartState->SetActive(true);
    _Button->SetActive(true);
}

// Where the camera looks at the end point: as the follow will put it there, its height offset
// included, so that following again when control comes back does not jump.
Vector3 Player_WoodPile::CameraAtEnd() const {
    Vector3 at = _EndTr->transform().position();
    if (m_CameraFollow) at.y += m_CameraFollow->_YOffset;
    return at;
}

void Player_WoodPile::OnClickButtonEvent() {
    // A drop's delayed start after a tap already began the push, or the other way round.
    if (!Ready() || m_Pushing) return;
    StartSequence(IE_PushWoodPile());
}

Co Player_WoodPile::IE_PushWoodPile() {
    m_Pushing = true;
    Hint().Hide();
    const bool arrived = co_await WalkTo(_StartTr->transform(), kFaceLeft);
    if (!arrived) co_return;  // gave up: control is back, the hint shows again
    co_await IE_PlayAnimation();
}

Co Player_WoodPile::IE_PlayAnimation() {
    co_await WaitSeconds(kLoadDelay);
    m_LoadWoodPile = co_await CreateLoad(_WoodPileParent.get(), "player_woodpile_load");
    if (!m_LoadWoodPile) co_return;  // gave up: the dinosaur is shown where it stands
    // Where and how large the template places it: the logs lie over the scene's pile.
    m_LoadWoodPileAni = m_LoadWoodPile->GetComponent<Animator>();
    if (m_LoadWoodPileAni) m_LoadWoodPileAni->Play(kPushState);
    SetCameraFollow(false);
    HidePlayer();
    SetActiveUntilDone(*_WoodStartState, false);
    SetActiveUntilDone(*_WoodEndState, false);
    GlideCamera(CameraAtEnd(), kCameraSeconds);
    co_await IE_UnloadAni();
}

Co Player_WoodPile::IE_UnloadAni() {
    co_await WaitSeconds(kPushSeconds);
    PlacePlayer(_EndTr->transform(), kFaceLeft);
    _Button->SetActive(false);  // until the pile stands again
    m_Player->SetActive(true);
    RestoreProps();  // the piles as they were, then fallen: the standing one stays hidden
    _WoodStartState->SetActive(false);
    _WoodEndState->SetActive(true);
    ReleaseLoad(m_LoadWoodPile);
    FinishPlay();
}

void Player_WoodPile::OnPlayEnded() {
    HintInteraction::OnPlayEnded();
    m_Pushing = false;
}

DINO_REGISTER(Player_WoodPile, HintInteraction) {
    t.Field("_Button", &Player_WoodPile::_Button);
    t.Field("_WoodPileParent", &Player_WoodPile::_WoodPileParent);
    t.Field("_WoodStartState", &Player_WoodPile::_WoodStartState);
    t.Field("_WoodEndState", &Player_WoodPile::_WoodEndState);
    t.Field("_Trigger", &Player_WoodPile::_Trigger);
    t.Field("_Visible", &Player_WoodPile::_Visible);
    t.Field("_StartTr", &Player_WoodPile::_StartTr);
    t.Field("_EndTr", &Player_WoodPile::_EndTr);
    t.Field("m_LoadWoodPile", &Player_WoodPile::m_LoadWoodPile);
    t.Field("m_LoadWoodPileAni", &Player_WoodPile::m_LoadWoodPileAni);
    t.Method("OnClickButtonEvent", &Player_WoodPile::OnClickButtonEvent);
}

}  // namespace dino
