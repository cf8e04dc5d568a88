#pragma once
#include <vector>

#include "interactions/pattern/HintInteraction.h"
#include "platform/math/Vector2.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;
class FloatingObject;
class Transform;
class Water;
class YellowFishEvent;

// Diving to the fish. The hint has no start area: it shows from the start and after each dive. A
// tap on it (or a drop onto it, at once) makes the dinosaur dive head first from wherever it floats,
// kinematic and straight at _Speed, to _TargetTr under water. There every spawner of
// _YellowFishEvents sends out a little yellow fish, and "bitface_load" stands in for the dinosaur
// while one bites its face. Then the dinosaur is shown again, upright at the target, and the water's
// buoyancy floats it up.
//
// The water is _Water, or when the scene leaves it unset the water whose box holds the target (a
// room template cannot point at the level's sea). The dive moves in x and y only: a target with a
// z off the dinosaur's is never reached, and the dive gives up (everything back, the hint again).
class Player_Fish : public HintInteraction {
    DINO_COMPONENT(Player_Fish)
  public:
    static constexpr float kHideSeconds = 0.35f;   // from the tap to the dive pose
    static constexpr float kTurnSeconds = 0.1f;    // the pause before the dinosaur tips head first
    static constexpr float kLoadDelay = 0.5f;      // from reaching the target to asking for the load
    static constexpr float kBiteSeconds = 1.8f;    // the load object's bite, until the dinosaur shows
    static constexpr float kFloatDelay = 0.5f;     // then until the water floats it up
    static constexpr float kSettleSeconds = 0.5f;  // then until it swims in front of the water again
    // Sorting order of a dinosaur under the sea's surface: in front of the sea's back and bed (6 and 7
    // on the Mountain), behind its water (55), in the middle of the fish (YellowFishEvent).
    static constexpr int kUnderWaterLayer = 10;

    std::vector<Ref<YellowFishEvent>> _YellowFishEvents;  // all called, in order, at the target
    Ref<Water> _Water;
    Required<Ref<SceneObject>> _Button;
    Required<Ref<Transform>> _TargetTr;  // the spot under water; also the load object's parent
    float _Speed = 5;                    // diving speed, world units per second

    Ref<FloatingObject> m_FloatingObject;
    Ref<SceneObject> m_LoadBitFace;
    Ref<Animator> m_LoadBitFaceAni;
    Vector2 m_Dir;          // the dive's last direction, target minus dinosaur
    bool m_isLeft = false;  // the target lies right of the dinosaur (the load object is mirrored)
    bool m_Dive = false;    // diving toward the target

    void OnClickButtonEvent();

  protected:
    void Start() override { Init(); }
    void Init();
    void OnGiveUp() override;

    Co IE_Dive();  // the dive itself is the kit's DiveTo
    Task<bool> IE_BitFace();
    Co IE_UnloadAni();

    void OnPlayEnded() override;

  private:
    void ArriveAtTarget();

    bool m_Running = false;  // from the tap until control is back (the settling after may be cut short)
};

}  // namespace dino
