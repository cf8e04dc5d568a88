// Reflection of the first island's interactions: field keys exactly as the scenes write them.
#include "interactions/group1/BumpTree.h"
#include "interactions/group1/Player_JumpDown.h"
#include "platform/anim/Animator.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"

namespace dino {

DINO_REGISTER(BumpTree, HintInteraction) {
    t.Field("_StartPos", &BumpTree::_StartPos);
    t.Field("_EndPos", &BumpTree::_EndPos);
    t.Field("_Button", &BumpTree::_Button);
    t.Field("_AppleTrue", &BumpTree::_AppleTrue);
    // The key has to keep this spelling, because the scenes write it the same way; changing it
    // here alone would leave their reference to the fallen apples unread.
    t.Field("_AppleFlase", &BumpTree::_AppleFlase);
    t.Field("_Tree", &BumpTree::_Tree);
    t.Field("_PlayerBumpLoad", &BumpTree::_PlayerBumpLoad);
}

// The base named here is InteractionEvent, not HintInteraction as for BumpTree, and these keys too
// must change together with the scenes.
DINO_REGISTER(Player_JumpDown, InteractionEvent) {
    t.Field("_PlayerJumpParent", &Player_JumpDown::_PlayerJumpParent);
    t.Field("_EndPos", &Player_JumpDown::_EndPos);
    t.Field("_CenterPos", &Player_JumpDown::_CenterPos);
    t.Field("_TreeSp", &Player_JumpDown::_TreeSp);
    t.Field("_JumpDownLoad", &Player_JumpDown::_JumpDownLoad);
}

}  // namespace dino
