#include "interactions/group2/Player_EatMushroom.h"

#include "interactions/pattern/KitWaits.h"
#include "interactions/pattern/LoadAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player_Controller.h"

namespace dino {

namespace {
// The double's state (assets/anim/player_eatmushroom.json) and the mushroom's own
// (assets/anim/mushroom.json).
constexpr const char* kEatState = "Player_EatMushroom";
constexpr const char* kGrownState = "Mushroom_Loop";
constexpr const char* kEatenLeftState = "EatedMushroom_Left";
constexpr const char* kEatenRightState = "EatedMushroom_Right";
}  // namespace

void Player_EatMushroom::Init() {
    if (!InitInteraction()) return;
    // Shown on every step the feet stay in the area while the child has the dinosaur; never while
    // the eaten mushroom's button is put away.
    AddStayHint(*_Button, _Trigger.get(), [this] { OnClickButtonEvent(); });
    ResetWhenUnseen(*this, _Visible->gameObject(), [this] { Regrow(); });
}

// Out of view it grows back with its hint. Not during a play: the eaten state it is in the middle of
// would be cut off, and the end of the play puts the button away again.
void Player_EatMushroom::Regrow() {
    if (m_Eating || !Ready()) return;
    _SmallMushroomAni->Play(kGrownState);
    _Button->SetActive(true);
}

void Player_EatMushroom::OnClickButtonEvent() {
    if (!Ready() || m_Eating) return;  // a drop's delayed start while a play runs
    StartSequence(IE_EatMushroom());
}

Co Player_EatMushroom::IE_EatMushroom() {
    m_Eating = true;
    Hint().Hide();
    HandToSystem();
    const bool left = NearerOf(_LoadParentLeft->transform(), _LoadParentRight->transform()) == Reached::First;
    m_Left = left;
    m_Right = !left;
    SceneObject& spot = left ? *_LoadParentLeft : *_LoadParentRight;
    const bool arrived = co_await WalkTo(spot.transform(), left ? kFaceRight : kFaceLeft);
    m_Left = m_Right = false;
    if (!arrived) co_return;  // gave up: control is back, the hint shows again
    m_PlayerControl->_PlayerAudio(PlayerAudio::Stop);

    m_LoadEatMushroom = co_await CreateLoad(&spot, "player_eatmushroom_load");
    if (!m_LoadEatMushroom) co_return;  // gave up: the dinosaur is shown where it stands
    m_LoadEatMushroomAni = StartLoad(*m_LoadEatMushroom, kEatState);
    HidePlayer();
    co_await IE_CreatAni(left);
}

Co Player_EatMushroom::IE_CreatAni(bool left) {
    co_await WaitSeconds(kBiteDelay);
    _SmallMushroomAni->Play(left ? kEatenLeftState : kEatenRightState);

    co_await WaitSeconds(kEatSeconds);
    _Button->SetActive(false);  // until the mushroom has grown back
    m_Player->SetActive(true);  // where it arrived, with that side's facing
    ReleaseLoad(m_LoadEatMushroom);
    FinishPlay();
}

void Player_EatMushroom::OnPlayEnded() {
    HintInteraction::OnPlayEnded();
    m_Eating = false;
    m_Left = m_Right = false;
}

DINO_REGISTER(Player_EatMushroom, HintInteraction) {
    t.Field("_Button", &Player_EatMushroom::_Button);
    t.Field("_Trigger", &Player_EatMushroom::_Trigger);
    t.Field("_Visible", &Player_EatMushroom::_Visible);
    t.Field("_LoadParentLeft", &Player_EatMushroom::_LoadParentLeft);
    t.Field("_LoadParentRight", &Player_EatMushroom::_LoadParentRight);
    t.Field("_SmallMushroomAni", &Player_EatMushroom::_SmallMushroomAni);
    t.Field("m_LoadEatMushroom", &Player_EatMushroom::m_LoadEatMushroom);
    t.Field("m_LoadEatMushroomAni", &Player_EatMushroom::m_LoadEatMushroomAni);
    t.Field("m_Left", &Player_EatMushroom::m_Left);
    t.Field("m_Right", &Player_EatMushroom::m_Right);
    t.Method("OnClickButtonEvent", &Player_EatMushroom::OnClickButtonEvent);
}

}  // namespace dino
