#include "interactions/group1/Player_JumpDown.h"

#include "platform/anim/Animator.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerDragObject.h"
#include "player/Player_Controller.h"

namespace dino {

void Player_JumpDown::Init() {
    if (!InitInteraction({{"_PlayerJumpParent", bool(_PlayerJumpParent)},
                          {"_EndPos", bool(_EndPos)},
                          {"_CenterPos", bool(_CenterPos)},
                          {"_TreeSp", bool(_TreeSp)}}))
        return;
    m_UIDragObject = m_Player->GetComponent<PlayerDragObject>();
}

void Player_JumpDown::OnTriggerStay2D(Collider2D& other) {
    if (!Ready() || !other.gameObject().CompareTag("Player_Foot")) return;
    if (m_UIDragObject && m_UIDragObject->_IsMove) return;
    Player_Controller& p = *m_PlayerControl;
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
    co_await CreateLoad(&_PlayerJumpParent->gameObject(), "player_jumpdown_load", _JumpDownLoad);
    if (!_JumpDownLoad) co_return;
    m_LoadJumpDownAni = _JumpDownLoad->GetComponent<Animator>();
    if (m_LoadJumpDownAni) m_LoadJumpDownAni->Play("Player_JumpDown");
    _TreeSp->setEnabled(false);
    HidePlayer();
    GlideCamera(*_CenterPos, 0.8f, true);

    co_await WaitSeconds(0.8f);
    GlideCamera(*_EndPos, 1.2f, true);

    co_await WaitSeconds(1.4f);
    ShowPlayerAt(*_EndPos, kFaceRight);

    co_await WaitSeconds(0.2f);
    _TreeSp->setEnabled(true);
    SetCameraFollow(true);
    SetPlayerKinematic(false);
    GiveControlBack();
    ReleaseLoad(_JumpDownLoad);
}

}  // namespace dino
