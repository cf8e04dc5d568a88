#pragma once
#include "interactions/pattern/HintInteraction.h"

namespace dino {

class Animator;
class SpriteRenderer;

// The dinosaur bumps the apple tree and the apples fall: the tree's own animator and the load
// object "playerbumptree_load" play "Player_BumpTree" together while the scene's trunk and the
// dinosaur are hidden; then the dinosaur stands at _EndPos and the apples hang on the tree again.
// The apples show as fallen from the tap on, also during the walk to the tree.
class BumpTree : public HintInteraction {
    DINO_COMPONENT(BumpTree)
  public:
    Ref<SceneObject> _StartPos;  // where the dinosaur stands to bump; its trigger is the start area
    Ref<SceneObject> _EndPos;    // where it is shown again
    Ref<SceneObject> _Button;
    Ref<SceneObject> _AppleTrue;   // apples hanging on the tree
    Ref<SceneObject> _AppleFlase;  // apples on the ground
    Ref<SpriteRenderer> _Tree;     // hidden while the load object (which brings its own trunk) plays
    Ref<SceneObject> _PlayerBumpLoad;

    void OnClickButtonEvent() override;
    void OnArrive() override;

  protected:
    void Start() override { Init(); }
    void Init();
    Co IE_PlayerBumpTree();
    void OnLoadMissing() override;

    Ref<Animator> m_ScenePlayerBumpTreeAni;
    Ref<Animator> m_LoadPlayerBumpTreeAni;

  private:
    void ShowApplesFallen(bool fallen);
};

}  // namespace dino
