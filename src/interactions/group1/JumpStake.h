#pragma once
#include "interactions/pattern/HintInteraction.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;
class Collider2D;

// The row of stakes, crossed either way: each end has its start area and hint. A tap on one end's
// hint (or a drop onto it) walks the dinosaur to that end, facing the far one; then it is hidden
// while "jumpstake_load" hops across and the stakes (this object's animator) give under it, both at
// half speed, and the camera glides to the far end in the same 4.2 s. The dinosaur stands on the
// far end point facing the way it went, inside the far start area, so the far hint shows at once.
class JumpStake : public HintInteraction {
    DINO_COMPONENT(JumpStake)
  public:
    // The crossing's length on screen: the load object's and the stakes' states at half speed, and
    // the camera's glide.
    static constexpr float kCrossSeconds = 4.2f;
    static constexpr float kCrossSpeed = 0.5f;

    Required<Ref<SceneObject>> _TriggerLeft;   // start area at the left end
    Required<Ref<SceneObject>> _TriggerRight;  // start area at the right end
    Required<Ref<SceneObject>> _ButtonLeft;
    Required<Ref<SceneObject>> _ButtonRight;
    Required<Ref<SceneObject>> _JumpLeftPos;   // left end point: start of a trip right, end of one left
    Required<Ref<SceneObject>> _JumpRightPos;  // right end point
    Ref<SceneObject> _JumpStakeLoad;

    void OnClickButtonLeftEvent();
    void OnClickButtonRightEvent();

    bool m_LeftJump = false;  // the trip starts at the left end and goes right

  protected:
    void Start() override { Init(); }
    void Init();
    Co IE_JumpStake(bool leftJump);

    Ref<Animator> m_SceneJumpStakeAni;  // the stakes' own
    Ref<Animator> m_LoadJumpStakeAni;
    Ref<Collider2D> m_ButtonLeftCo;
    Ref<Collider2D> m_ButtonRightCo;
};

}  // namespace dino
