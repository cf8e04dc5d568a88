/*
 * Runs the tree bump as one timed sequence started from the hint button. Init sets up the hint and
 * the standing apples; the sequence then walks the dinosaur over, swaps it for the load object,
 * and shows it again at _EndPos before FinishPlay.
 */
#include "interactions/group1/BumpTree.h"

#include "interactions/pattern/LoadAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"

namespace dino {

void BumpTree::Init() {
    if (!InitInteraction()) return;
    m_ScenePlayerBumpTreeAni = gameObject().GetComponent<Animator>();
    _AppleTrue->SetActive(true);
    _AppleFlase->SetActive(false);
    AddHint(*_Button, {.startArea = _StartPos.get()}, [this] { OnClickButtonEvent(); });
}

void BumpTree::OnClickButtonEvent() {
    StartSequence(IE_PlayerBumpTree());
}

Co BumpTree::IE_PlayerBumpTree() {
    Hint().Hide();
    // Both swaps last only until the play ends, so the sequence has no line of its own to undo
    // them.
    SetActiveUntilDone(*_AppleFlase, true);
    SetActiveUntilDone(*_AppleTrue, false);
    const bool arrived = co_await WalkTo(_StartPos->transform(), kFaceLeft);
    if (!arrived) co_return;
    SetPlayerKinematic(true);

    co_await WaitSeconds(0.2f);
    _PlayerBumpLoad = co_await CreateLoad(&gameObject(), "playerbumptree_load");
    if (!_PlayerBumpLoad) co_return;
    m_LoadPlayerBumpTreeAni = StartLoad(*_PlayerBumpLoad, "Player_BumpTree");
    // The trunk and the dinosaur are hidden only after the load object exists, so a failed load
    // leaves both on screen.
    HideUntilDone(*_Tree);
    HidePlayer();
    SetCameraFollow(false);
    if (m_ScenePlayerBumpTreeAni) m_ScenePlayerBumpTreeAni->Play("Player_BumpTree");

    co_await WaitSeconds(3.5f);
    ShowPlayerAt(_EndPos->transform(), kFaceLeft);
    GlideCamera(_EndPos->transform(), 0.2f);

    // This matches the 0.2 s glide, giving the camera time to reach _EndPos before FinishPlay
    // makes it follow again.
    co_await WaitSeconds(0.2f);
    ReleaseLoad(_PlayerBumpLoad);
    FinishPlay();  // the trunk and the apples on the tree again, camera following, control back
}

DINO_REGISTER(BumpTree, HintInteraction) {
    t.Field("_StartPos", &BumpTree::_StartPos);
    t.Field("_EndPos", &BumpTree::_EndPos);
    t.Field("_Button", &BumpTree::_Button);
    t.Field("_AppleTrue", &BumpTree::_AppleTrue);
    t.Field("_AppleFlase", &BumpTree::_AppleFlase);
    t.Field("_Tree", &BumpTree::_Tree);
    t.Field("_PlayerBumpLoad", &BumpTree::_PlayerBumpLoad);
    t.Method("OnClickButtonEvent", &BumpTree::OnClickButtonEvent);
}

}  // namespace dino
