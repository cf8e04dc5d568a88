#pragma once
#include "interactions/pattern/HintInteraction.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;
class SpriteRenderer;

// The dinosaur pushes the wood pile over. A tap on the hint (or a drop onto it) walks it to
// _StartTr, facing left at the pile; half a second later "player_woodpile_load" is made under
// _WoodPileParent: the double braces and shoves, the logs tumble, while the scene's standing and
// fallen piles are hidden and the camera glides to _EndTr. The dinosaur is shown at _EndTr with the
// fallen pile beside it and no hint; the pile stands again, hint and all, once _Visible has left
// every camera's view.
//
// A tap on the shown hint counts whenever the dinosaur is not locked (_Disable), whatever it is
// doing: being carried, or under the system's control after a drop. Only one push runs at a time.
class Player_WoodPile : public HintInteraction {
    DINO_COMPONENT(Player_WoodPile)
  public:
    Required<Ref<SceneObject>> _Button;
    Required<Ref<SceneObject>> _WoodPileParent;  // where the load object is made, as the template places it
    Required<Ref<SceneObject>> _WoodStartState;  // the standing pile
    Required<Ref<SceneObject>> _WoodEndState;    // the fallen pile
    Required<Ref<SceneObject>> _Trigger;         // the start area
    Required<Ref<SpriteRenderer>> _Visible;      // out of view: the pile stands again
    Required<Ref<SceneObject>> _StartTr;         // where it stands to push (its rotation is taken too)
    Required<Ref<SceneObject>> _EndTr;           // where it is shown again; the camera glides there

    Ref<SceneObject> m_LoadWoodPile;
    Ref<Animator> m_LoadWoodPileAni;

    static constexpr float kLoadDelay = 0.5f;      // from the arrival to making the load object
    static constexpr float kCameraSeconds = 0.5f;  // the glide to _EndTr
    static constexpr float kPushSeconds = 2.2f;    // from the load object to the dinosaur shown again

    void OnClickButtonEvent();

  protected:
    void Start() override { Init(); }
    void OnPlayEnded() override;

  private:
    void Init();
    bool CanShowHint() const;
    Vector3 CameraAtEnd() const;
    void OnTap();
    void SetUpPile();
    Co IE_PushWoodPile();
    Co IE_PlayAnimation();
    Co IE_UnloadAni();

    bool m_Pushing = false;  // a play runs, from the start to giving control back
};

}  // namespace dino
