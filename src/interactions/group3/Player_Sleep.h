#pragma once
#include <vector>

#include "interactions/pattern/HintInteraction.h"
#include "platform/object/Ref.h"
#include "platform/reflect/Required.h"
#include "platform/time/Sequence.h"

namespace dino {

class Animator;
class Collider2D;
class PlayerDragObject;
class SpriteRenderer;
class Transform;

// The bed. A tap on the hint (or a drop onto it) walks the dinosaur to the nearer of _LeftPos and
// _RightPos; "playersleep_load" climbs it into the bed under that side's parent and, while it sleeps,
// a food picture (one of the first three _Foods) floats in the dream bubble, the load object's first
// child. A press on the bed (its own collider, on only while a press may wake it) pops the bubble;
// the dinosaur climbs out on the other side.
//
// With _First the level opens asleep here as if it had come from the left: the whole figure is
// hidden at _RightPos under system control, the camera frames the bed without following, and _Sleep
// stands in until the load object has come. Without _First the camera follows from the start.
class Player_Sleep : public HintInteraction {
    DINO_COMPONENT(Player_Sleep)
  public:
    // Scene references.
    Required<Ref<SceneObject>> _SleepLeftParent;
    Required<Ref<SceneObject>> _SleepRightParent;
    Required<Ref<SceneObject>> _Sleep;  // the still sleeper of the level start
    Required<Ref<SceneObject>> _Button;
    Required<Ref<SceneObject>> _Trigger;
    Required<Ref<Transform>> _SleepTr;  // the view's centre while it lies down
    Required<Ref<Transform>> _LeftPos;
    Required<Ref<Transform>> _RightPos;
    bool _First = true;
    Required<std::vector<Ref<SceneObject>>> _Foods;  // the first three are dreamt of

    // Run-time state.
    Ref<SpriteRenderer> m_PlayerSp;
    Ref<Transform> m_BubbleTr;
    Ref<Collider2D> m_OnPressCo;
    Ref<PlayerDragObject> m_UIDragObject;
    Ref<SceneObject> m_Food;
    Ref<SceneObject> m_LoadPlayerSleep;
    Ref<Animator> m_LoadPlayerSleepAni;
    bool m_Left = false;
    bool m_Right = false;

    static constexpr int kFoodChoices = 3;
    // Seconds from the press until control is back.
    static constexpr float kWakeSeconds = 0.1f + 1.25f + 1 + 0.2f;

    void OnClickButtonEvent();
    // The bubble's copy of the food drawn from the first three _Foods.
    void InitFood(SceneObject& load);

  protected:
    void Start() override { Init(); }
    void OnGiveUp() override;

  private:
    void Init();
    void StartAsleep();  // the level start (_First)
    void OnPressBed(bool down);
    bool MayShowHint() const;
    // The exit point of a sleep begun on the side taken, and the dinosaur's facing there.
    const Transform& ExitPos() const;
    float ExitFacing() const;
    // The camera's aim for the dinosaur standing at `point`, as the follow frames it.
    Vector3 ViewOf(const Transform& point) const;

    Co IE_Sleep();
    Co IE_FirstSleep();
    Co IE_EnterPlayerControllerState();
    Co IE_SleepEnter(bool left);
    Co IE_SleepLeft();
};

}  // namespace dino
