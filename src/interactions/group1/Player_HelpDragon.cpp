#include "interactions/group1/Player_HelpDragon.h"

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
// The states of the load objects (assets/anim/playerbow.json, playerpush.json, dragon.json) and of
// the scene stegosaurus (assets/anim/stegosaurus.json).
constexpr const char* kBowState = "Player_Bow";
constexpr const char* kPushState = "Player_Push";
constexpr const char* kDragonBowState = "Stegosaurus";
constexpr const char* kDragonStandState = "Stegosaurus_Stand";
constexpr const char* kSceneTearsState = "Stegosaurus_Tears";
constexpr const char* kSceneIdleState = "Stegosaurus_Idle";
}  // namespace

void Player_HelpDragon::Init() {
    if (!InitInteraction()) return;
    if (_Stone.size() != 2 || !_Stone[0] || !_Stone[1]) {
        Log::Error(gameObject().path() +
                   ": _Stone needs two objects, the stone in its first place and after the push; "
                   "the stegosaurus stays idle");
        return;
    }
    m_SceneDragonAni = _SceneDragon->GetComponent<Animator>();
    if (!m_SceneDragonAni) {
        Log::Error(gameObject().path() + ": _SceneDragon \"" + _SceneDragon->path() +
                   "\" has no Animator; the stegosaurus stays idle");
        return;
    }
    _Stone[1]->SetActive(false);
    AddHint(
        *_Button,
        {.startArea = &gameObject(),
         .condition =
             [this] { return !StoneMoved() && m_PlayerControl->_ControlMode == ControlMode::PlayerControl; }},
        [this] { OnClickButtonEvent(); });
    WatchVisibility();
}

// Once, here: the handlers live as long as this script, so every later help is watched by the same
// four (adding them at the end of each help made one more reset per help given).
void Player_HelpDragon::WatchVisibility() {
    VisibleEvent& dragon = VisibleEvent::Get(*_SceneDragon);
    dragon.Event_BecameVisible.Add(*this, [this] { OnStegosaurusSeen(true); });
    dragon.Event_BecameInvisible.Add(*this, [this] { OnStegosaurusSeen(false); });
    VisibleEvent& stone = VisibleEvent::Get(*_Stone[1]);
    stone.Event_BecameVisible.Add(*this, [this] { OnStoneSeen(true); });
    stone.Event_BecameInvisible.Add(*this, [this] { OnStoneSeen(false); });
}

void Player_HelpDragon::OnStegosaurusSeen(bool seen) {
    m_StegosaurusRest = !seen;
    if (m_StegosaurusRest && m_StoneRest) Rest();
}

void Player_HelpDragon::OnStoneSeen(bool seen) {
    m_StoneRest = !seen;
}

bool Player_HelpDragon::SetUp() const {
    return Ready() && hintCount() > 0;  // the hint is added last, once everything else checked out
}

bool Player_HelpDragon::StoneMoved() const {
    return _Stone.size() == 2 && _Stone[1] && _Stone[1]->activeSelf();
}

void Player_HelpDragon::Rest() {
    if (!SetUp() || !StoneMoved()) return;  // nothing to put back
    m_SceneDragonAni->Play(kSceneTearsState);
    _Stone[0]->SetActive(true);
    _Stone[1]->SetActive(false);
    // A stone switched off raises no visibility event: without this, the next help's stone would
    // count as out of view before it was ever seen.
    m_StoneRest = false;
    Hint().Rearm();
}

void Player_HelpDragon::OnClickButtonEvent() {
    if (SetUp()) StartSequence(IE_HelpDragon());
}

void Player_HelpDragon::StandInForSceneDragon(SceneObject& load) {
    load.transform().setLocalPosition(_SceneDragon->transform().localPosition());
    load.transform().setLocalScale(_SceneDragon->transform().localScale());
    m_SceneDragonAni->setEnabled(false);
    _SceneDragon->SetActive(false);
}

Co Player_HelpDragon::IE_HelpDragon() {
    Hint().Hide();
    m_PlayerBowOpen = true;
    const bool atBow = co_await WalkTo(*_LeftTra, kFaceRight);
    m_PlayerBowOpen = false;
    if (!atBow) co_return;  // gave up: control is back, the hint shows again
    // The bow's double plays under this parent: switched off in the scene, it would bow unseen.
    _PlayerBow->SetActive(true);

    co_await WaitSeconds(0.5f);
    _LoadPlayerBow = co_await CreateLoad(_PlayerBow.get(), "playerbow_load");
    if (!_LoadPlayerBow) co_return;
    m_LoadPlayerBowAni = StartLoad(*_LoadPlayerBow, kBowState);
    HidePlayer();
    _LoadDragon = co_await CreateLoad(&gameObject(), "dragon_load");
    if (!_LoadDragon) co_return;  // gave up: the dinosaur is shown at the bow point
    m_LoadDragonAni = StartLoad(*_LoadDragon, kDragonBowState);
    // Back at the bow's end, and on a give-up.
    UntilDone([ani = m_SceneDragonAni] {
        if (ani) ani->setEnabled(true);
    });
    SetActiveUntilDone(*_SceneDragon, false);
    StandInForSceneDragon(*_LoadDragon);

    co_await WaitSeconds(1.4f);
    ShowPlayerAt(*_LeftTra, kFaceRight);
    RestoreProps();  // the scene stegosaurus cries on
    ReleaseLoad(_LoadDragon);

    co_await WaitSeconds(0.1f);
    ReleaseLoad(_LoadPlayerBow);
    m_PlayerPushOpen = true;
    const bool atStone = co_await WalkTo(*_PushStartTra, kFaceRight);
    m_PlayerPushOpen = false;
    if (!atStone) co_return;
    SetCameraFollow(false);

    co_await WaitSeconds(0.1f);
    _LoadPlayerPush = co_await CreateLoad(_PlayerPush.get(), "playerpush_load");
    if (!_LoadPlayerPush) co_return;
    m_LoadPlayerPushAni = StartLoad(*_LoadPlayerPush, kPushState);
    HidePlayer();

    // The load object's own stone takes over while it rolls; the stone's two scene places are
    // switched for good (a later reset puts them back).
    co_await WaitSeconds(0.4f);
    _Stone[0]->SetActive(false);
    co_await WaitSeconds(2.3f);
    _Stone[1]->SetActive(true);
    co_await WaitSeconds(0.2f);
    ShowPlayerAt(*_PushEndTra, kFaceRight);

    co_await WaitSeconds(0.2f);
    ReleaseLoad(_LoadPlayerPush);
    _LoadDragon = co_await CreateLoad(&gameObject(), "dragon_load");
    if (!_LoadDragon) co_return;  // gave up: the stone stays moved, the reset still comes
    m_LoadDragonAni = StartLoad(*_LoadDragon, kDragonStandState);
    StandInForSceneDragon(*_LoadDragon);
    const Vector2 c = LimitCamera(m_Player->transform().position());
    X = c.x;
    Y = c.y;
    GlideCamera({X, Y, 0}, 0.5f);

    // Control goes back while the stegosaurus is still standing up: not FinishPlay, which would
    // release its load object too. Nothing is hidden and the body was never made kinematic.
    co_await WaitSeconds(0.8f);
    m_OpenPassiveTrigger = true;
    SetCameraFollow(true);
    GiveControlBack();

    co_await WaitSeconds(2);
    _SceneDragon->SetActive(true);
    m_SceneDragonAni->setEnabled(true);
    m_SceneDragonAni->Play(kSceneIdleState);
    ReleaseLoad(_LoadDragon);
}

DINO_REGISTER(Player_HelpDragon, HintInteraction) {
    t.Field("_Stone", &Player_HelpDragon::_Stone);
    t.Field("_Button", &Player_HelpDragon::_Button);
    t.Field("_SceneDragon", &Player_HelpDragon::_SceneDragon);
    t.Field("_PlayerBow", &Player_HelpDragon::_PlayerBow);
    t.Field("_PlayerPush", &Player_HelpDragon::_PlayerPush);
    t.Field("_LeftTra", &Player_HelpDragon::_LeftTra);
    t.Field("_PushStartTra", &Player_HelpDragon::_PushStartTra);
    t.Field("_PushEndTra", &Player_HelpDragon::_PushEndTra);
    t.Field("_LoadDragon", &Player_HelpDragon::_LoadDragon);
    t.Field("_LoadPlayerBow", &Player_HelpDragon::_LoadPlayerBow);
    t.Field("_LoadPlayerPush", &Player_HelpDragon::_LoadPlayerPush);
    t.Field("m_LoadDragonAni", &Player_HelpDragon::m_LoadDragonAni);
    t.Field("m_LoadPlayerBowAni", &Player_HelpDragon::m_LoadPlayerBowAni);
    t.Field("m_LoadPlayerPushAni", &Player_HelpDragon::m_LoadPlayerPushAni);
    t.Field("m_SceneDragonAni", &Player_HelpDragon::m_SceneDragonAni);
    t.Field("m_PlayerBowOpen", &Player_HelpDragon::m_PlayerBowOpen);
    t.Field("m_PlayerPushOpen", &Player_HelpDragon::m_PlayerPushOpen);
    t.Field("m_StegosaurusRest", &Player_HelpDragon::m_StegosaurusRest);
    t.Field("m_StoneRest", &Player_HelpDragon::m_StoneRest);
    t.Field("X", &Player_HelpDragon::X);
    t.Field("Y", &Player_HelpDragon::Y);
    t.Method("OnClickButtonEvent", &Player_HelpDragon::OnClickButtonEvent);
    t.Method("Rest", &Player_HelpDragon::Rest);
}

}  // namespace dino
