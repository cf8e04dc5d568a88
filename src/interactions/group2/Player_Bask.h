#pragma once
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

// Basking under the sunshade. A tap on the hint (or a drop onto it) walks the dinosaur to
// _BaskEnterPos; "bask_enter_load" lays it down on the towel while the sunshade opens, then
// "bask_load" basks until the child presses the basking figure (the collider on
// _LoadBaskLoopParent). The dinosaur gets up at _BaskExitPos wearing the sunglasses (_Glasses), which
// fade away. While it basks the child has control again but the dinosaur is hidden, so nothing else
// starts (the kit's hints want a dinosaur that is seen).
//
// With _First the level opens with the dinosaur already basking: the whole figure is hidden at
// _BaskExitPos under system control and _SaskIdle stands in until the loop object has come.
class Player_Bask : public HintInteraction {
    DINO_COMPONENT(Player_Bask)
  public:
    // Scene references.
    Required<Ref<SceneObject>> _Button;
    Required<Ref<SceneObject>> _Trigger;  // the start area; its x is the camera's while basking
    Ref<SceneObject> _Visible;            // not used here (kept for the scenes that set it)
    Required<Ref<SceneObject>> _Glasses;  // sprite placed on the face of a dinosaur standing at _BaskExitPos
    Required<Ref<Animator>> _SunShadeAni;
    Required<Ref<SceneObject>> _LoadBaskEnterParent;
    Required<Ref<SceneObject>> _LoadBaskLoopParent;  // its collider and press listener end the basking
    Required<Ref<SceneObject>> _SaskIdle;            // the still basker of the level start
    Required<Ref<Transform>> _BaskEnterPos;
    Required<Ref<Transform>> _BaskExitPos;
    bool _First = false;

    // Run-time state.
    Ref<Collider2D> m_OnClickCo;  // _LoadBaskLoopParent's collider: on only while the loop object basks
    Ref<PlayerDragObject> m_UIDragObject;
    Ref<SpriteRenderer> m_PlayerSp;
    Ref<SceneObject> m_LoadBaskEnter;
    Ref<SceneObject> m_LoadBaskLoop;
    Ref<Animator> m_LoadBaskEnterAni;
    Ref<Animator> m_LoadBaskLoopAni;

    // The walk to the shade and the basking (a tap on the hint, or a drop 1 s before).
    void OnClickButtonEvent();
    // The press on the basking figure: it gets up.
    void Exit();

    // Seconds from the press until the dinosaur stands at _BaskExitPos, and until the glasses are gone.
    static constexpr float kStandUpSeconds = 0.6f + 0.8f;
    static constexpr float kGlassesGoneSeconds = kStandUpSeconds + 0.2f + 0.5f;

  protected:
    void Start() override { Init(); }
    void OnGiveUp() override;

  private:
    void Init();
    void StartBasking();  // the level start (_First)
    void OnPressFigure(bool down);
    bool MayShowHint() const;

    Co IE_Bask();
    Co IE_FirstBask();
    Task<bool> Enter();
    Task<bool> IE_BaskLoop();
    Co IE_ExitSunShade();
    // The loop object has come: it basks and the press on it is taken.
    void BeginLoop(Ref<SceneObject> loop);
};

}  // namespace dino
