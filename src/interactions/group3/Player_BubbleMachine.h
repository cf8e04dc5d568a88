#pragma once
#include "interactions/pattern/HintInteraction.h"
#include "platform/math/Vector3.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;
class Transform;

// The bubble machine ride. A tap on the hint (or a drop onto it) walks the dinosaur to the nearer of
// _StartLeft (facing right) and _StartRight (facing left; equally near: this one). There
// "player_bubblemachine_load" is made under that side's load parent and plays the ride while the
// dinosaur is hidden: the machine blows a big bubble round the double, which floats over the machine
// to the far side. The rod is pulled as the bubble is blown and swings back at the end; the camera
// glides along to the end point, where the dinosaur comes out with the facing it had at the start.
//
// The right load parent is mirrored in the room, so one state drawn for the left side plays the ride
// from either side. The script's own object carries the start area.
class Player_BubbleMachine : public HintInteraction {
    DINO_COMPONENT(Player_BubbleMachine)
  public:
    static constexpr float kLoadDelay = 0.2f;      // standing on the start point to asking for the load
    static constexpr float kPullSeconds = 1.4f;    // from the load's arrival to the rod's pull
    static constexpr float kFloatSeconds = 3;      // then until the dinosaur is out at the end point
    static constexpr float kSwingSeconds = 0.1f;   // then until the rod swings back...
    static constexpr float kSettleSeconds = 0.2f;  // ...and on until the child has the dinosaur again
    static constexpr float kGlideSeconds = 2.8f;   // the camera's glide to the end point
    static constexpr float kRodTurn = 50;          // degrees about z, pulled clockwise
    static constexpr float kRodSeconds = 0.2f;
    // Where the load object sits under its parent.
    static constexpr Vector3 kLoadOffset{6.6f, -2.08f, 0};

    Required<Ref<Transform>> _StartLeft;
    Required<Ref<Transform>> _StartRight;
    Required<Ref<Transform>> _EndLeft;   // where a ride begun on the left comes out
    Required<Ref<Transform>> _EndRight;  // ...and one begun on the right
    Required<Ref<SceneObject>> _LoadLeftParent;
    Required<Ref<SceneObject>> _LoadRightParent;
    Required<Ref<SceneObject>> _Button;
    Required<Ref<SceneObject>> _ControlRod;  // turned about z

    Ref<SceneObject> m_LoadPlayerJump;      // the ride's load object
    Ref<Animator> m_LoadPlayerJumpLeftAni;  // its animator, for either side
    bool m_Left = false;                    // the side being walked to
    bool m_Right = false;

    void OnClickButtonEvent();

  protected:
    void Start() override { Init(); }
    void OnPlayEnded() override;

  private:
    void Init();
    // The camera's aim that frames `at` as the follow would.
    Vector3 ViewOf(Vector3 at) const;
    void TurnRod(float degrees);

    Co IE_BubbleMachine();
    Co IE_ArriveTargetPos(bool left);
    Co IE_Delaty(bool left);

    bool m_Playing = false;  // from the start to giving control back
};

}  // namespace dino
