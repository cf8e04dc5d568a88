#include "interactions/group3/Player_EatCottonCandy.h"

#include <string>

#include "interactions/pattern/LoadAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"
#include "player/Player_Controller.h"

namespace dino {

namespace {
// The load object's states, one a side (assets/anim/eatcottoncandy.json).
constexpr const char* kLoadName = "eatcottoncandy_load";
constexpr const char* kLeftState = "EatCottonCandyLeft";
constexpr const char* kRightState = "EatCottonCandyRight";
}  // namespace

void Player_EatCottonCandy::Init() {
    if (!InitInteraction()) return;
    // Shown on every step the feet stay in the area while the child has the dinosaur.
    AddHint(*_Button,
            {.startArea = _Tigger.get(),
             .armOnStay = true,
             .condition = [this] { return m_PlayerControl->_ControlMode == ControlMode::PlayerControl; },
             .dropNeedsEnabled = true},
            [this] { OnClickButtonEvent(); });
}

void Player_EatCottonCandy::OnClickButtonEvent() {
    if (!Ready() || m_Visiting) return;  // a drop's delayed start while a visit runs
    StartSequence(IE_EatCottonCandy());
}

Co Player_EatCottonCandy::IE_EatCottonCandy() {
    m_Visiting = true;
    m_OpenPassiveTrigger = false;
    Hint().Hide();
    HandToSystem();
    const bool left = NearerOf(*_LeftTr, *_RightTr) == Reached::First;
    m_Left = left;
    m_Right = !left;
    // The point's position only: the dinosaur stands upright whatever the point's turn.
    const bool arrived =
        co_await WalkTo(left ? *_LeftTr : *_RightTr, left ? kFaceRight : kFaceLeft, kKeepRotation);
    m_Left = m_Right = false;
    if (!arrived) co_return;  // gave up: control is back, the hint shows again

    Ref<SceneObject> load = co_await CreateLoad(&gameObject(), kLoadName);
    if (!load) co_return;  // gave up: the dinosaur is shown where it stands, the stall untouched
    m_Load = load;
    const char* state = left ? kLeftState : kRightState;
    m_EatCandyAni = StartLoad(*load, state);
    load->transform().setLocalPosition(_EatCottonCandy->transform().localPosition());
    load->transform().setLocalRotation(_EatCottonCandy->transform().localRotation());
    SetActiveUntilDone(*_EatCottonCandy, false);
    if (!m_EatCandyAni || m_EatCandyAni->currentStateName() != state) {
        // Nothing would ever call EndVisit: the child would be left without the dinosaur.
        GiveUp(std::string("the load object \"") + kLoadName + "\" cannot play \"" + state + "\"");
        co_return;
    }
    // The clip runs the visit from here and ends it with EndVisit; if the load object goes away
    // without that (destroyed from outside), the child still gets the dinosaur back.
    co_await WaitUntil([this] { return !m_Visiting || !m_Load; });
    if (m_Visiting) GiveUp("the load object went away before the candy was eaten");
}

void Player_EatCottonCandy::EndVisit() {
    if (!m_Visiting) return;
    m_Player->SetActive(true);  // where it stood, with that side's facing
    m_EatCandyAni = nullptr;
    m_Load = nullptr;
    FinishPlay();  // the stall back, control back, the load object released
}

void Player_EatCottonCandy::OnPlayEnded() {
    HintInteraction::OnPlayEnded();
    m_Visiting = false;
    m_Left = m_Right = false;
    m_EatCandyAni = nullptr;
    m_Load = nullptr;
}

DINO_REGISTER(Player_EatCottonCandy, HintInteraction) {
    t.Field("_Button", &Player_EatCottonCandy::_Button);
    t.Field("_Tigger", &Player_EatCottonCandy::_Tigger);
    t.Field("_EatCottonCandy", &Player_EatCottonCandy::_EatCottonCandy);
    t.Field("_LeftTr", &Player_EatCottonCandy::_LeftTr);
    t.Field("_RightTr", &Player_EatCottonCandy::_RightTr);
    t.Field("m_EatCandyAni", &Player_EatCottonCandy::m_EatCandyAni);
    t.Field("m_Left", &Player_EatCottonCandy::m_Left);
    t.Field("m_Right", &Player_EatCottonCandy::m_Right);
    t.Method("OnClickButtonEvent", &Player_EatCottonCandy::OnClickButtonEvent);
}

}  // namespace dino
