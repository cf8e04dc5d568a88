#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/reflect/Required.h"
#include "platform/time/Sequence.h"

namespace dino {

class Animator;
class SceneObject;
class Transform;

// One little yellow fish spawner under water. Each BornFish makes one fish ("yellowfish_load") under
// the spawner's object at _BornTr, tilted toward _TargetTr: it darts there, waits a moment, turns
// round ("YellowFish_TurnAround") and darts back, where it is released. Fish of an earlier call that
// are still out swim on by themselves; m_Fish is only the latest.
//
// _BornTr and _TargetTr are children of the spawner's object, so their local positions are the
// fish's own. The fish is drawn facing right; isLeftMove mirrors it for the way out.
class YellowFishEvent : public Script {
    DINO_COMPONENT(YellowFishEvent)
  public:
    static constexpr float kTurnSeconds = 0.2f;  // the tilt toward the goal before the dart
    // Each fish a random sorting order around the diving dinosaur's (Player_Fish::kUnderWaterLayer),
    // some in front of it, some behind.
    static constexpr int kMinSortingOrder = 8;
    static constexpr int kMaxSortingOrder = 12;

    Required<Ref<Transform>> _BornTr;
    Required<Ref<Transform>> _TargetTr;
    float _MoveTime = 1;  // seconds of each leg
    bool isLeftMove = false;

    Ref<SceneObject> m_Fish;
    Ref<Animator> m_FishAni;

    void BornFish();

  private:
    void OnFishArrived(SceneObject& fish);
    Co IE_Move(Ref<SceneObject> fish, Ref<Animator> ani);
};

}  // namespace dino
