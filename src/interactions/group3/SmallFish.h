#pragma once
#include "interactions/group3/SwimmingFish.h"
#include "platform/math/Vector3.h"
#include "platform/reflect/Required.h"

namespace dino {

class BigFish;
class SpriteRenderer;
class Transform;

// One small fish of a school. Whenever its big fish starts a leg, and whenever it comes on screen
// itself, it waits 0 to 0.8 s and then swims in m_MoveTime seconds (a world-space tween) to its own
// random spot near the big fish's destination marker: 0.5 to 1.3 off it each way, in a random
// direction. One more than kJumpDistance away (the level scrolled far) is put there at once.
//
// When the big fish has a swim area, a spot outside it is pulled toward the marker (the offset
// halved, at most kPullBacks times, then the marker itself), so the school stays in the water too.
//
// Each fish draws its size (0.3 to 0.7) and the sorting order of its sprite (11 to 23) at start;
// _OrderOffset is added to that order (the level's water may sort the lake's inside higher), and the
// fish's other sprites (tail, fin) keep their places around it.
class SmallFish : public SwimmingFish {
    DINO_COMPONENT(SmallFish)
  public:
    static constexpr float kJumpDistance = 100;  // world units
    static constexpr int kPullBacks = 3;

    Required<Ref<BigFish>> _BigFish;
    int _OrderOffset = 0;

    Vector3 m_Target;  // world position
    Vector3 m_v3;
    int X_Dir = 1;
    int Y_Dir = 1;
    float X = 0;
    float Y = 0;
    float m_RandomTime = 0;  // seconds before the current leg
    float m_MoveTime = 4;    // seconds per leg
    int m_RandomOr = 0;
    Ref<Transform> m_Transform;
    Ref<Animator> m_SmallFishAni;
    Ref<SpriteRenderer> m_Sp;

    // Schedules the next leg.
    void SmallFishMove();

  protected:
    void Start() override;
    Animator* FishAnimator() const override { return m_SmallFishAni.get(); }

  private:
    void SwimToSpot();
    Vector3 InTheWater(Vector3 marker, Vector3 offset) const;
};

}  // namespace dino
