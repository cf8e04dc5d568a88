#include "interactions/group1/JumpStake.h"

#include "interactions/pattern/LoadAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"

namespace dino {

namespace {
// The states of the load object (assets/anim/jumpstake.json) and of the stakes' own animator
// (assets/anim/stakes.json), named after the end the trip starts from.
constexpr const char* kLeftState = "JumpStake_Left";
constexpr const char* kRightState = "JumpStake_Right";
// From arriving at the end point to the load object.
constexpr float kLoadDelaySeconds = 0.5f;
// From showing the dinosaur on the far end to giving it back.
constexpr float kHandBackSeconds = 0.2f;
}  // namespace

void JumpStake::Init() {
    if (!InitInteraction()) return;
    m_SceneJumpStakeAni = gameObject().GetComponent<Animator>();
    // Hint 0 is the left end's, hint 1 the right end's.
    HintButton& left =
        AddHint(*_ButtonLeft, {.startArea = _TriggerLeft.get()}, [this] { OnClickButtonLeftEvent(); });
    HintButton& right =
        AddHint(*_ButtonRight, {.startArea = _TriggerRight.get()}, [this] { OnClickButtonRightEvent(); });
    m_ButtonLeftCo = left.collider();
    m_ButtonRightCo = right.collider();
}

void JumpStake::OnClickButtonLeftEvent() {
    StartSequence(IE_JumpStake(true));
}

void JumpStake::OnClickButtonRightEvent() {
    StartSequence(IE_JumpStake(false));
}

Co JumpStake::IE_JumpStake(bool leftJump) {
    m_LeftJump = leftJump;
    Hint(leftJump ? 0 : 1).Hide();
    const Transform& from = (leftJump ? _JumpLeftPos : _JumpRightPos)->transform();
    const Transform& to = (leftJump ? _JumpRightPos : _JumpLeftPos)->transform();
    const float facing = leftJump ? kFaceRight : kFaceLeft;  // toward the far end, on both banks
    const bool arrived = co_await WalkTo(from, facing);
    if (!arrived) co_return;
    SetPlayerKinematic(true);

    co_await WaitSeconds(kLoadDelaySeconds);
    _JumpStakeLoad = co_await CreateLoad(&gameObject(), "jumpstake_load");
    if (!_JumpStakeLoad) co_return;
    SetCameraFollow(false);
    HidePlayer();
    if (m_SceneJumpStakeAni) {
        m_SceneJumpStakeAni->speed = kCrossSpeed;
        m_SceneJumpStakeAni->Play(leftJump ? kLeftState : kRightState);
    }
    m_LoadJumpStakeAni = StartLoad(*_JumpStakeLoad, leftJump ? kLeftState : kRightState, kCrossSpeed);
    GlideCamera(to, kCrossSeconds);

    co_await WaitSeconds(kCrossSeconds);
    ShowPlayerAt(to, facing);  // on the far end, in its start area: that hint shows at once

    co_await WaitSeconds(kHandBackSeconds);
    ReleaseLoad(_JumpStakeLoad);
    FinishPlay();  // body dynamic, control back, the camera following again
}

DINO_REGISTER(JumpStake, HintInteraction) {
    t.Field("_TriggerLeft", &JumpStake::_TriggerLeft);
    t.Field("_TriggerRight", &JumpStake::_TriggerRight);
    t.Field("_ButtonLeft", &JumpStake::_ButtonLeft);
    t.Field("_ButtonRight", &JumpStake::_ButtonRight);
    t.Field("_JumpLeftPos", &JumpStake::_JumpLeftPos);
    t.Field("_JumpRightPos", &JumpStake::_JumpRightPos);
    t.Field("_JumpStakeLoad", &JumpStake::_JumpStakeLoad);
    t.Field("m_LeftJump", &JumpStake::m_LeftJump);
    t.Method("OnClickButtonLeftEvent", &JumpStake::OnClickButtonLeftEvent);
    t.Method("OnClickButtonRightEvent", &JumpStake::OnClickButtonRightEvent);
}

}  // namespace dino
