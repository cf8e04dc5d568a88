#include "interactions/group1/BumpTree.h"

#include "platform/anim/Animator.h"
#include "platform/object/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

namespace dino {

namespace {
constexpr const char* kState = "Player_BumpTree";
}  // namespace

void BumpTree::Init() {
    if (!InitInteraction({{"_StartPos", bool(_StartPos)},
                         {"_EndPos", bool(_EndPos)},
                         {"_Button", bool(_Button)},
                         {"_AppleTrue", bool(_AppleTrue)},
                         {"_AppleFlase", bool(_AppleFlase)},
                         {"_Tree", bool(_Tree)}}))
        return;
    m_ScenePlayerBumpTreeAni = gameObject().GetComponent<Animator>();
    ShowApplesFallen(false);
    InitHint(*_StartPos, *_Button);
}

void BumpTree::OnClickButtonEvent() {
    HideHint();
    ShowApplesFallen(true);
    HandToSystem();
    WalkTo(_StartPos->transform());
}

void BumpTree::OnArrive() {
    Arrive(_StartPos->transform(), kFaceLeft);
    SetPlayerKinematic(true);
    StartSequence(IE_PlayerBumpTree());
}

Co BumpTree::IE_PlayerBumpTree() {
    co_await WaitSeconds(0.2f);
    co_await CreateLoad(&gameObject(), "playerbumptree_load", _PlayerBumpLoad);
    if (!_PlayerBumpLoad) co_return;
    m_LoadPlayerBumpTreeAni = _PlayerBumpLoad->GetComponent<Animator>();
    if (m_LoadPlayerBumpTreeAni) m_LoadPlayerBumpTreeAni->Play(kState);
    _Tree->setEnabled(false);
    HidePlayer();
    SetCameraFollow(false);
    if (m_ScenePlayerBumpTreeAni) m_ScenePlayerBumpTreeAni->Play(kState);
    _AppleFlase->SetActive(true);

    co_await WaitSeconds(3.5f);
    ShowPlayerAt(_EndPos->transform(), kFaceLeft);
    GlideCamera(_EndPos->transform(), 0.2f);

    co_await WaitSeconds(0.2f);
    _Tree->setEnabled(true);
    ShowApplesFallen(false);
    m_OpenPassiveTrigger = true;
    SetCameraFollow(true);
    GiveControlBack();
    SetPlayerKinematic(false);
    ReleaseLoad(_PlayerBumpLoad);
}

void BumpTree::OnLoadMissing() {
    ShowApplesFallen(false);
    HintInteraction::OnLoadMissing();
}

void BumpTree::ShowApplesFallen(bool fallen) {
    _AppleFlase->SetActive(fallen);
    _AppleTrue->SetActive(!fallen);
}

}  // namespace dino
