/*
 * Runs a scripted jump that starts from a trigger overlap. The stay callback tests its conditions
 * on each call; once they all hold, it snaps the dinosaur to the jump point, takes control and
 * starts one coroutine. That coroutine swaps the dinosaur for a load object, paces the camera by
 * timed waits and undoes the swap at the end.
 */
#include "interactions/group1/Player_JumpDown.h"

#include "interactions/pattern/LoadAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerDragObject.h"
#include "player/Player_Controller.h"

namespace dino {

void Player_JumpDown::Init() {
    if (!InitInteraction()) return;
    m_UIDragObject = m_Player->GetComponent<PlayerDragObject>();
}

void Player_JumpDown::OnTriggerStay2D(Collider2D& other) {
    if (!Ready() || !other.CompareTag("Player_Foot")) return;
    // The drag component is optional: if the player has none, this test is skipped and the walk
    // test below still decides.
    if (m_UIDragObject && m_UIDragObject->_IsMove) return;
    const Player_Controller& p = *m_PlayerControl;
    if (p._State != State::Walk || !p._Right || DistanceToPlayer(*_PlayerJumpParent) >= m_MinDis) return;
    MovePlayerTo(*_PlayerJumpParent);
    SetPlayerKinematic(true);
    HandToSystem();
    StopPlayer();
    SetCameraFollow(false);
    StartSequence(IE_PlayerJumpDown());
}

Co Player_JumpDown::IE_PlayerJumpDown() {
    co_await WaitSeconds(0.5f);
    _JumpDownLoad = co_await CreateLoad(&_PlayerJumpParent->gameObject(), "player_jumpdown_load");
    if (!_JumpDownLoad) co_return;
    m_LoadJumpDownAni = StartLoad(*_JumpDownLoad, "Player_JumpDown");
    HideUntilDone(*_TreeSp);
    HidePlayer();
    GlideCamera(*_CenterPos, 0.8f);

    co_await WaitSeconds(0.8f);
    GlideCamera(*_EndPos, 1.2f);

    // Outlasts the 1.2 s glide by 0.2 s, so the camera is at _EndPos before the dinosaur appears
    // there, 0.8 + 1.4 = 2.2 s after it was hidden.
    co_await WaitSeconds(1.4f);
    ShowPlayerAt(*_EndPos, kFaceRight);

    co_await WaitSeconds(0.2f);
    ReleaseLoad(_JumpDownLoad);
    FinishPlay();  // the tree's sprite back, camera following, body dynamic, control back
}

DINO_REGISTER(Player_JumpDown, InteractionEvent) {
    t.Field("_PlayerJumpParent", &Player_JumpDown::_PlayerJumpParent);
    t.Field("_EndPos", &Player_JumpDown::_EndPos);
    t.Field("_CenterPos", &Player_JumpDown::_CenterPos);
    t.Field("_TreeSp", &Player_JumpDown::_TreeSp);
    t.Field("_JumpDownLoad", &Player_JumpDown::_JumpDownLoad);
}

}  // namespace dino
