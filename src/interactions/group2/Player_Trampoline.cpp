#include "interactions/group2/Player_Trampoline.h"

#include "behaviours/ChangeSpriterLayer.h"
#include "interactions/pattern/LoadAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"
#include "player/Player_Controller.h"

namespace dino {

namespace {
// The load templates and their states (assets/anim/loadtrampoline_*.json); the validator reads them
// through these constants and checks each state against its template's controller.
constexpr const char* kLoadLeft = "loadtrampoline_left";
constexpr const char* kLoadRight = "loadtrampoline_right";
constexpr const char* kStateLeft = "Player_TrampolineLeft";
constexpr const char* kStateRight = "Player_TrampolineRight";
}  // namespace

void Player_Trampoline::Init() {
    if (!InitInteraction()) return;  // logs each unset field; the trampoline then stays idle
    m_CamraFollow = m_CameraFollow;
    AddHint(*_Button,
            {.startArea = _Trigger.get(),
             .armOnStay = true,
             .condition = [this] { return m_PlayerControl->_ControlMode == ControlMode::PlayerControl; },
             .dropNeedsEnabled = true},
            [this] { OnClickButtonEvent(); });
}

void Player_Trampoline::OnClickButtonEvent() {
    StartSequence(IE_WalkToTrampoline());
}

Co Player_Trampoline::IE_WalkToTrampoline() {
    Hint().Hide();
    // The nearer start point, strictly: a dinosaur just as far from both bounces from the right.
    const bool left = NearerOf(_StartPosLeft->transform(), _StartPosRight->transform()) == Reached::First;
    m_Left = left;
    m_Right = !left;
    const Transform& start = left ? _StartPosLeft->transform() : _StartPosRight->transform();
    const bool arrived = co_await WalkTo(start, left ? kFaceRight : kFaceLeft);
    if (!arrived) co_return;  // gave up: control is back, the hint shows again
    m_Left = m_Right = false;
    co_await IE_CreatTrampolineAni(left);
}

Co Player_Trampoline::IE_CreatTrampolineAni(bool left) {
    co_await WaitSeconds(kLoadDelay);
    m_LoadTrampoline = co_await CreateLoad(&gameObject(), left ? kLoadLeft : kLoadRight);
    if (!m_LoadTrampoline) co_return;  // gave up: the dinosaur is shown where it stands
    m_LoadTrampolineAni =
        StartLoad(*m_LoadTrampoline, left ? kStateLeft : kStateRight, 1, {left ? -1.0f : 1.0f, 1, 1});
    m_LoadChangeSpriter = m_LoadTrampoline->GetComponent<ChangeSpriterLayer>();
    if (m_LoadChangeSpriter && m_LoadChangeSpriter->_Player)
        FollowInstead(m_LoadChangeSpriter->_Player->transform());  // up with the bouncing double
    HidePlayer();
    HideUntilDone(*_Trampoline);  // back on every path, the give-ups included
    co_await IE_UnloadTrampolineAni(left);
}

Co Player_Trampoline::IE_UnloadTrampolineAni(bool left) {
    co_await WaitSeconds(left ? kLeftSeconds : kRightSeconds);
    ShowPlayerAt(left ? _EndPosLeft->transform() : _EndPosRight->transform(), left ? kFaceRight : kFaceLeft);
    m_Player->transform().setLocalRotation(Quaternion::Identity());
    ReleaseLoad(m_LoadTrampoline);
    FinishPlay();  // the trampoline back, the camera on the dinosaur and following, control back
}

void Player_Trampoline::OnPlayEnded() {
    m_Left = m_Right = false;
    m_LoadTrampolineAni = nullptr;
    m_LoadChangeSpriter = nullptr;
    HintInteraction::OnPlayEnded();
}

DINO_REGISTER(Player_Trampoline, HintInteraction) {
    using Self = Player_Trampoline;
    t.Field("_Button", &Self::_Button);
    t.Field("_Trigger", &Self::_Trigger);
    t.Field("_Trampoline", &Self::_Trampoline);
    t.Field("_StartPosLeft", &Self::_StartPosLeft);
    t.Field("_StartPosRight", &Self::_StartPosRight);
    t.Field("_EndPosLeft", &Self::_EndPosLeft);
    t.Field("_EndPosRight", &Self::_EndPosRight);
    t.Field("m_CamraFollow", &Self::m_CamraFollow);
    t.Field("m_LoadTrampoline", &Self::m_LoadTrampoline);
    t.Field("m_LoadTrampolineAni", &Self::m_LoadTrampolineAni);
    t.Field("m_LoadChangeSpriter", &Self::m_LoadChangeSpriter);
    t.Field("m_Left", &Self::m_Left);
    t.Field("m_Right", &Self::m_Right);
    t.Method("OnClickButtonEvent", &Self::OnClickButtonEvent);
}

}  // namespace dino
