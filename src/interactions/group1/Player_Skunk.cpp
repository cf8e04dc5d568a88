/*
 * Plays a scene in which the dinosaur meets a skunk and faints while the glade dims and brightens
 * again. A tap starts one coroutine that walks the dinosaur over, swaps it for load objects and
 * restores it by timed waits. The dimming runs beside it: the coroutine only raises two flags, and
 * StepMask moves the mask's alpha a little on each call until it reaches a limit and clears the
 * flag.
 */
#include "interactions/group1/Player_Skunk.h"

#include "interactions/pattern/LoadAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TerrainMesh.h"
#include "player/Player_Controller.h"

namespace dino {
namespace {
// The load objects' states (assets/anim/skunk_load.json, assets/anim/player_faint.json).
constexpr const char* kSkunkState = "Skunk";
constexpr const char* kFaintState = "Player_Faint";
}  // namespace

void Player_Skunk::Init() {
    if (!InitInteraction()) return;
    m_Mask = _Mask->GetComponent<TerrainMesh>();
    // A missing mesh is not fatal: the hint is still added and the play runs without dimming, as
    // StepMask then just clears its flags.
    if (!m_Mask)
        Log::Warning("Player_Skunk on '" + gameObject().path() + "': '" + _Mask->path() +
                     "' has no TerrainMesh; the glade will not dim");
    AddHint(*_Button, {.startArea = _StartPos.get()}, [this] { OnClickButtonEvent(); });
}

void Player_Skunk::OnClickButtonEvent() {
    StartSequence(IE_PlayerSkunk());
}

Co Player_Skunk::IE_PlayerSkunk() {
    Hint().Hide();
    const bool arrived = co_await WalkTo(_StartPos->transform(), kFaceLeft);
    if (!arrived) co_return;
    SetBodyOrder(kBodyOrderAtSkunk);
    m_OpenHideMask = true;
    // A play that gives up on the way must not leave the glade dim or the body sorted behind it.
    UntilDone([this] {
        // Dimming must be off before brightening is asked for. With both flags set, StepMask would
        // subtract and add the same step in one call, and the alpha would stay where it is.
        m_OpenHideMask = false;
        // After a full play the flag was already raised once; if the alpha is back at 1, the next
        // step clamps it there and clears the flag.
        m_OpenShowMask = true;
        SetBodyOrder(Player_Controller::kLandedLayer);
    });

    co_await WaitSeconds(0.2f);
    _SkunkLoad = co_await CreateLoad(_SkunkParent.get(), "skunk_load");
    if (!_SkunkLoad) co_return;
    m_SkunkAni = StartLoad(*_SkunkLoad, kSkunkState);
    // The scene's own skunk is switched off only after its double has started, so a skunk stays in
    // view.
    SetActiveUntilDone(*_SkunkScene, false);

    co_await WaitSeconds(1);
    _PlayerFaintLoad = co_await CreateLoad(_PlayerFaintParent.get(), "player_faint_load");
    if (!_PlayerFaintLoad) co_return;
    m_PlayerFaintAni = StartLoad(*_PlayerFaintLoad, kFaintState);
    HidePlayer();

    co_await WaitSeconds(2);
    m_OpenShowMask = true;

    // The faint lasts 2 + 0.7 = 2.7 s in all, and the glade starts to brighten 0.7 s before the
    // dinosaur is shown again.
    co_await WaitSeconds(0.7f);
    ShowPlayerAt(_StartPos->transform(), kFaceLeft);
    SetBodyOrder(Player_Controller::kLandedLayer);
    ReleaseLoad(_SkunkLoad);
    ReleaseLoad(_PlayerFaintLoad);
    FinishPlay();  // the room's skunk back, control back, a later drop allowed again
}

// Each physics step: down to kMaskLow, then (once asked) back up to 1; every change rebuilds the mesh.
void Player_Skunk::StepMask() {
    if (!m_Mask) {
        m_OpenHideMask = m_OpenShowMask = false;
        return;
    }
    if (m_OpenHideMask) {
        float a = m_Mask->vertexColor.a - kMaskStep;
        if (a < kMaskLow) {
            a = kMaskLow;
            m_OpenHideMask = false;
        }
        SetMaskAlpha(a);
    }
    if (m_OpenShowMask) {
        float a = m_Mask->vertexColor.a + kMaskStep;
        // Landing exactly on 1 does not clear the flag; the following step overshoots, is clamped
        // to 1 and clears it.
        if (a > 1) {
            a = 1;
            m_OpenShowMask = false;
        }
        SetMaskAlpha(a);
    }
}

void Player_Skunk::SetMaskAlpha(float alpha) {
    // Uses m_Mask without a test: StepMask has already returned if there is none, and a new caller
    // must check too.
    m_Mask->vertexColor.a = alpha;
    m_Mask->Build();
}

// Only the body sprite: the separate head and leg sprites keep their orders.
void Player_Skunk::SetBodyOrder(int order) {
    if (m_PlayerControl && m_PlayerControl->m_PlayerSp) m_PlayerControl->m_PlayerSp->sortingOrder = order;
}

DINO_REGISTER(Player_Skunk, HintInteraction) {
    t.Field("_SkunkParent", &Player_Skunk::_SkunkParent);
    t.Field("_PlayerFaintParent", &Player_Skunk::_PlayerFaintParent);
    t.Field("_SkunkScene", &Player_Skunk::_SkunkScene);
    t.Field("_Mask", &Player_Skunk::_Mask);
    t.Field("_Button", &Player_Skunk::_Button);
    t.Field("_StartPos", &Player_Skunk::_StartPos);
    t.Field("_SkunkLoad", &Player_Skunk::_SkunkLoad);
    t.Field("_PlayerFaintLoad", &Player_Skunk::_PlayerFaintLoad);
    t.Field("m_OpenHideMask", &Player_Skunk::m_OpenHideMask);
    t.Field("m_OpenShowMask", &Player_Skunk::m_OpenShowMask);
    t.Method("OnClickButtonEvent", &Player_Skunk::OnClickButtonEvent);
}

}  // namespace dino
