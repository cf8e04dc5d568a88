#pragma once
#include "interactions/pattern/HintInteraction.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;

// The dinosaur is sent to the sleeping tyrannosaurus, which wakes and roars in its load object
// ("tyrannosaurus_load", standing in for the scene's); the dinosaur's own load object
// ("player_frightened_load") jumps back frightened and shakes while the dinosaur cries out, and the
// dinosaur is shown again at _EndPos. The scene's tyrannosaurus animates only while its head is on
// screen.
class Player_Tyrannosaurus : public HintInteraction {
    DINO_COMPONENT(Player_Tyrannosaurus)
  public:
    Required<Ref<SceneObject>> _StartPos;  // where the dinosaur stands; its trigger is the start area
    Required<Ref<SceneObject>> _EndPos;    // where it is shown again
    Required<Ref<SceneObject>> _Button;
    Required<Ref<SceneObject>> _PlayerParent;        // the dinosaur's load object is made under it
    Required<Ref<SceneObject>> _TyrannosaurusHead;   // its visibility gates the scene animator
    Required<Ref<SceneObject>> _SceneTyrannosaurus;  // hidden while its load object plays
    Ref<SceneObject> _LoadPlayer;
    Ref<SceneObject> _LoadTyrannosaurus;

    void OnClickButtonEvent();

  protected:
    void Start() override { Init(); }
    void Init();
    Co IE_Tyrannosaurus();
    void HideSceneTyrannosaurus();
    void ShowSceneTyrannosaurus();
    void SwitchSceneAnimator(bool on);
    bool UnderPlayerControl() const;

    Ref<Animator> m_SceneTyrannosaurusAni;
    Ref<Animator> m_LoadTyrannosaurusAni;
    Ref<Animator> m_LoadPlayerAni;
};

}  // namespace dino
