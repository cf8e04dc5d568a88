#pragma once
#include "interactions/pattern/HintInteraction.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;
class TerrainMesh;

// The skunk: a tap on its hint (or a drop onto it) walks the dinosaur to _StartPos facing left; the
// skunk's load object "skunk_load" turns its back and toots a green cloud at it, and a second later
// the dinosaur's own "player_faint_load" faints and comes round, while the glade's light (_Mask)
// dims and comes back. The dinosaur then stands where it started; the camera never moves.
class Player_Skunk : public HintInteraction {
    DINO_COMPONENT(Player_Skunk)
  public:
    Required<Ref<SceneObject>> _SkunkParent;        // where the skunk's load object is made
    Required<Ref<SceneObject>> _PlayerFaintParent;  // where the fainting dinosaur's is made
    Required<Ref<SceneObject>> _SkunkScene;         // the room's skunk, hidden while its double plays
    Required<Ref<SceneObject>> _Mask;               // carries the TerrainMesh whose vertex alpha fades
    Required<Ref<SceneObject>> _Button;
    Required<Ref<SceneObject>>
        _StartPos;  // where the dinosaur stands, before and after; its trigger is the start area
    Ref<SceneObject> _SkunkLoad;
    Ref<SceneObject> _PlayerFaintLoad;

    // Run-time state.
    Ref<Animator> m_PlayerFaintAni;
    Ref<Animator> m_SkunkAni;
    Ref<TerrainMesh> m_Mask;
    bool m_OpenHideMask = false;  // the mask's alpha falls by kMaskStep each physics step to kMaskLow
    bool m_OpenShowMask = false;  // then rises by the same step back to 1

    // Alpha change per physics step (not per second: the fade takes about 30 steps either way).
    static constexpr float kMaskStep = 0.02f;
    static constexpr float kMaskLow = 0.4f;
    // The dinosaur's body sprite while it stands at the skunk (under the glade's light), and after.
    static constexpr int kBodyOrderAtSkunk = 25;

    void OnClickButtonEvent();

  protected:
    void Start() override { Init(); }
    void FixedUpdate() override { StepMask(); }
    void Init();
    Co IE_PlayerSkunk();

  private:
    void StepMask();
    void SetMaskAlpha(float alpha);
    void SetBodyOrder(int order);
};

}  // namespace dino
