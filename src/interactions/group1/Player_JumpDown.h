#pragma once
#include "interactions/pattern/InteractionEvent.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;
class PlayerDragObject;
class SpriteRenderer;

// The jump down from the tree, without a hint: a dinosaur that walks right onto the jump point is
// taken over at once (whoever walks it), hidden while "player_jumpdown_load" leaps and lands, the
// camera following the fall in two glides, and shown again on the ground at _EndPos. Dragging or
// dropping it onto the point, or walking left across it, does nothing.
class Player_JumpDown : public InteractionEvent {
    DINO_COMPONENT(Player_JumpDown)
  public:
    Required<Ref<Transform>> _PlayerJumpParent;  // the jump point and the load object's parent
    Required<Ref<Transform>> _EndPos;            // landing point
    Required<Ref<Transform>> _CenterPos;         // the camera's halfway point
    Required<Ref<SpriteRenderer>> _TreeSp;       // hidden during the jump (the load object brings its own)
    Ref<SceneObject> _JumpDownLoad;

    // The trigger on this object catches the dinosaur's feet.
    void OnTriggerStay2D(Collider2D& other) override;

  protected:
    void Start() override { Init(); }
    void Init();
    Co IE_PlayerJumpDown();

    Ref<PlayerDragObject> m_UIDragObject;
    Ref<Animator> m_LoadJumpDownAni;
};

}  // namespace dino
