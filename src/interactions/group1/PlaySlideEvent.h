#pragma once
#include "interactions/pattern/HintInteraction.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;
class LeavesEvent;
class TerrainMesh;

// The slide on its hill, ridden from either start. From the upper start (_StartPos, facing right)
// the double of "player_playslideup_load" climbs the hill and slides down to _EndPos while the
// flowers duck; from the lower start (_DownStartPos, facing left) the double of
// "player_playslidedown_load" scrambles up the slide and rolls down the grassy side back to the
// upper start while the grass swings and the row of leaves (_Leaves) flaps. Meanwhile the dinosaur
// is hidden, the camera follows the double and the hill's front (_Mask) fades to 0.3 so the ride
// shows through it; it fades back in as control comes back.
class PlaySlideEvent : public HintInteraction {
    DINO_COMPONENT(PlaySlideEvent)
  public:
    // From the arrival at a start to the load object, and the rides' lengths on screen.
    static constexpr float kLoadDelaySeconds = 0.1f;
    static constexpr float kUpRideSeconds = 4.3f;
    static constexpr float kDownRideSeconds = 3.2f;
    // The mask's alpha per second, and where a fade out stops: once below kMaskFloor it rests at
    // kMaskRide for the ride.
    static constexpr float kMaskRate = 2.f;
    static constexpr float kMaskFloor = 0.2f;
    static constexpr float kMaskRide = 0.3f;

    Required<Ref<SceneObject>> _ButtonUp;       // the hint at the upper start
    Required<Ref<SceneObject>> _ButtonDown;     // the hint at the lower start
    Required<Ref<SceneObject>> _PlaySlideUp;    // where the up ride's load object is made
    Required<Ref<SceneObject>> _PlaySlideDown;  // where the down ride's is made
    Required<Ref<SceneObject>> _Mask;           // carries the TerrainMesh whose vertex alpha fades
    Required<Ref<Animator>> _GrassAni;          // "Grass_Swing" / "Grass_Idle"
    Required<Ref<SceneObject>> _Leaves;         // carries LeavesEvent; shown from a down ride on
    Required<Ref<Animator>> _FlowersAni;        // "Flower_Down" / "Idle"
    Required<Ref<SceneObject>> _StartPos;       // upper start point; its trigger is the start area
    Required<Ref<SceneObject>> _DownStartPos;   // lower start point and area
    Required<Ref<SceneObject>> _EndPos;         // where the up ride ends
    Ref<SceneObject> _PlaySlidLoad;             // the ride's load object while it plays

    // Run-time state.
    Ref<Animator> m_LoadPlaySlideUpAni;
    Ref<Animator> m_LoadPlaySlideDownAni;
    Ref<LeavesEvent> m_LeavesEvent;
    Ref<TerrainMesh> m_Mask;
    bool m_IsUp = false;      // the ride asked for starts at the upper start
    bool m_OpenHide = false;  // the mask fades out
    bool m_OpenShow = false;  // ... or back in

    void OnClickUpButtonEvent();
    void OnClickDownButtonEvent();

  protected:
    void Start() override { Init(); }
    void FixedUpdate() override { StepMask(); }
    void Init();
    Co IE_PlaySlide(bool up);

  private:
    void StepMask();
    void SetMaskAlpha(float alpha);
    // What the camera follows during a ride: the double, which carries the ride's motion.
    Transform& RideFocus(SceneObject& load);
};

}  // namespace dino
