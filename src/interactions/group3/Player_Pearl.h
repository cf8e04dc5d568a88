#pragma once
#include "interactions/pattern/HintInteraction.h"
#include "platform/math/Vector2.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;
class FloatingObject;
class Transform;
class Water;

// Diving for the pearl. The hint has no start area: it shows from the start and after each dive. A
// tap on it while the dinosaur swims (or a drop onto it, at once) dives the dinosaur head first,
// kinematic and straight at m_Speed, to whichever of _LoadLeft and _LoadRight beside the pearl shell
// is farther. There "player_pearl_load" stands in for it, hugging the pearl, while the shell opens
// ("Pearl" on _PearlAni). Then the dinosaur is shown at _LeftEnd or _RightEnd and the water's
// buoyancy floats it up.
//
// The water is _Water, or when the scene leaves it unset the water whose box holds _LoadLeft (a room
// template cannot point at the level's lake). The dive moves in x and y only: a target with a z off
// the dinosaur's is never reached, and the dive gives up (everything back, the hint again).
class Player_Pearl : public HintInteraction {
    DINO_COMPONENT(Player_Pearl)
  public:
    static constexpr float kHideSeconds = 0.3f;   // from the tap to the dive pose
    static constexpr float kTurnSeconds = 0.1f;   // the pause before the dinosaur tips head first
    static constexpr float kLoadDelay = 0.5f;     // from reaching the target to asking for the load
    static constexpr float kHugSeconds = 3;       // the load object's play, until the camera moves
    static constexpr float kGlideSeconds = 0.4f;  // the camera to the end point
    static constexpr float kShowDelay = 0.5f;     // then until the dinosaur is shown there
    static constexpr float kSettleSeconds = 1;    // then until it swims in front of the water again
    static constexpr int kDiveLayer = 65;         // sorting order while diving and surfacing

    Required<Ref<SceneObject>> _Button;
    Required<Ref<SceneObject>> _LoadLeft;  // the dive targets beside the shell, each the load's parent
    Required<Ref<SceneObject>> _LoadRight;
    Required<Ref<Transform>> _LeftEnd;  // where the dinosaur comes back after a dive to _LoadLeft
    Required<Ref<Transform>> _RightEnd;
    Required<Ref<Animator>> _PearlAni;  // the shell: "Pearl" opens it, "Empty" rests closed
    Ref<Water> _Water;
    Ref<SceneObject> _LoadPlayerPearl;  // the running dive's load object

    Ref<FloatingObject> m_FloatingObject;
    Ref<Transform> m_Target;
    Ref<Animator> m_LoadPlayerPearlAni;
    Vector2 m_Dir;         // the dive's last direction, target minus dinosaur
    bool m_Dive = false;   // diving toward the target
    bool m_Left = false;   // the dive went to _LoadLeft
    bool m_Right = false;  // ... to _LoadRight
    float m_Speed = 5;     // diving speed, world units per second
    float X = 0, Y = 0;    // the camera's clamped target at the end

    void OnClickButtonEvent();
    // The end point's x and y clamped into the camera's bounds, into X and Y.
    void LimitCamera(const Transform& target);

  protected:
    void Start() override { Init(); }
    void Init();
    void OnGiveUp() override;
    void OnPlayEnded() override;

    Co IE_Dive();  // the dive itself is the kit's DiveTo
    Task<bool> IE_ArriveTarget();
    Co IE_RestPlayer();

  private:
    bool Swimming() const;  // under the water's surface or floating on it
    void KeepDiving();
    void ArriveAtTarget();

    bool m_Running = false;  // from the tap until control is back (the settling after may be cut short)
};

}  // namespace dino
