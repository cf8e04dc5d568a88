#pragma once
#include "interactions/pattern/HintInteraction.h"
#include "platform/reflect/Required.h"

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
    Required<Ref<SceneObject>> _StartPos;  // where the dinosaur stands to bump; its trigger is the start area
    Required<Ref<SceneObject>> _EndPos;    // where it is shown again
    Required<Ref<SceneObject>> _Button;
    Required<Ref<SceneObject>> _AppleTrue;   // apples hanging on the tree
    Required<Ref<SceneObject>> _AppleFlase;  // apples on the ground
    Required<Ref<SpriteRenderer>> _Tree;  // hidden while the load object (which brings its own trunk) plays
    Ref<SceneObject> _PlayerBumpLoad;

    void OnClickButtonEvent();

  protected:
    void Start() override { Init(); }
    void Init();
    Co IE_PlayerBumpTree();

    Ref<Animator> m_ScenePlayerBumpTreeAni;
    Ref<Animator> m_LoadPlayerBumpTreeAni;
};

}  // namespace dino
