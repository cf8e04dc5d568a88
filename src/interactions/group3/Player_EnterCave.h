#pragma once
#include "interactions/pattern/HintInteraction.h"
#include "platform/math/Vector2.h"
#include "platform/reflect/Required.h"

namespace dino {

class FloatingObject;
class Transform;
class Water;

// Diving into the underwater cave. The hint has no start area: it shows from the start and after each
// dive. A tap on it while the dinosaur swims (or a drop onto it, at once) dives the dinosaur head
// first in two legs, kinematic and straight at m_Speed (the kit's DiveTo): to _StartTr under the
// surface, where it rights itself, then on to the cave's mouth _EnterTr, where it sinks behind the
// rock cover (sorting order kCaveLayer). The camera glides to the cave's exit, the dinosaur drops
// out there at _FallTr onto land and falls with gravity; 1.2 s later the child has it back, on land.
//
// It leaves the cave in front of the grass again (kLandedLayer) and with the floating pose cleared
// (_isDive), whether it came out of the cave or the dive gave up.
//
// The water is _Water, or when the scene leaves it unset the water whose box holds _StartTr (a room
// template cannot point at the level's lake). A target with a z off the dinosaur's is never reached:
// the dive gives up (control back, the water's modes back, the hint again).
class Player_EnterCave : public HintInteraction {
    DINO_COMPONENT(Player_EnterCave)
  public:
    static constexpr float kHideSeconds = 0.3f;      // from the tap (or the righting) to the dive pose
    static constexpr float kTurnSeconds = 0.1f;      // the pause before the dinosaur tips head first
    static constexpr float kRightingSeconds = 0.5f;  // turning level at _StartTr
    static constexpr float kAgainDelay = 0.2f;       // from reaching _StartTr to the second leg's start
    static constexpr float kBubblesDelay = 0.6f;     // then until the bubbles sound
    static constexpr float kSinkSeconds = 0.2f;      // turning level at the mouth
    static constexpr float kGlideDelay = 0.2f;       // from the mouth until the camera moves
    static constexpr float kGlideSeconds = 0.5f;     // the camera to the exit
    static constexpr float kControlDelay = 1.2f;     // from the drop out of the exit to control back
    static constexpr int kDiveLayer = 65;            // sorting order on the way down
    static constexpr int kCaveLayer = 20;            // at the mouth: behind the rock cover

    Required<Ref<Transform>> _StartTr;  // the first leg's target, under the surface
    Required<Ref<Transform>> _EnterTr;  // the cave's mouth, the second leg's target
    Required<Ref<Transform>> _FallTr;   // where it drops out of the cave's exit onto land
    Required<Ref<SceneObject>> _Button;
    Ref<Water> _Water;

    Ref<FloatingObject> m_FloatingObject;
    Ref<Transform> m_Target;  // the running leg's target
    Vector2 m_Dir;            // the dive's last direction, target minus dinosaur
    bool m_Dive = false;      // a leg's body moves toward its target
    float m_Speed = 5;        // diving speed, world units per second

    void OnClickButtonEvent();

  protected:
    void Start() override { Init(); }
    void Init();
    void OnGiveUp() override;
    void OnPlayEnded() override;

    // One leg: the dive pose after kHideSeconds, then the dive to m_Target; false after giving up.
    Task<bool> IE_Dive();
    Co IE_EnterCave();
    Co IE_Bubbles();
    Task<bool> IE_AgainDive();
    Co IE_FallDown();

  private:
    bool Swimming() const;
    void KeepDiving();
    void ArriveAt(const Transform& target);
    void LeaveCaveLook();

    bool m_Running = false;  // from the tap until control is back
};

}  // namespace dino
