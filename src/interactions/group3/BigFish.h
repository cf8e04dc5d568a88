#pragma once
#include <vector>

#include "interactions/group3/SwimmingFish.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/reflect/Required.h"

namespace dino {

class SceneObject;
class SmallFish;
class Transform;

// The big fish of a school: it swims leg after leg to random points of a box (local coordinates of
// its parent), one leg of m_MoveTime seconds every m_MoveTime seconds, but starts a leg only while it
// is on screen (and at once when it comes on screen). Each leg puts _TargetGo at the destination and
// sends every fish of _SmallFishs toward it.
//
// A leg is drawn with a random sign each way and a size of m_MinPos to m_MaxPos (x 4 to 7, y 1 to 3),
// clamped into the box, and drawn again while it comes out shorter than kMinLeg. A box too small for
// such legs gets at most kMaxLegDraws draws: the fish then swims the longest one and warns once.
//
// _SwimArea, when set, is the water's outline in the same coordinates as the box (a polygon, at least
// three points): a leg ending outside it counts as not drawn, so a box reaching over a sloping beach
// keeps the fish in the water. Empty: the box alone.
class BigFish : public SwimmingFish {
    DINO_COMPONENT(BigFish)
  public:
    static constexpr float kMinLeg = 3;      // local units
    static constexpr int kMaxLegDraws = 48;  // per leg

    Required<Ref<SceneObject>> _TargetGo;  // the destination's marker; shares this fish's parent
    std::vector<Ref<SmallFish>> _SmallFishs;
    float m_LimitMinX = -15;
    float m_LimitMaxX = 12;
    float m_LimitMinY = -2;
    float m_LimitMaxY = 2;
    float m_MoveTime = 4;  // seconds per leg, and between legs
    std::vector<Vector2> _SwimArea;

    Vector3 _Target;
    Vector2 m_MinPos{4, 1};
    Vector2 m_MaxPos{7, 3};
    Vector3 m_v3;
    int X_Dir = 1;
    int Y_Dir = 1;
    float X = 0;
    float Y = 0;
    Ref<Transform> m_Transform;
    Ref<Animator> m_FishAni;

    // A new leg, only while the fish is seen.
    void BigFishMove();
    // Draws a leg and starts it.
    void RandomPos();
    // `point` clamped into the box, stored as _Target.
    void Limit(Vector3 point);
    // Whether a point (local, as the box) lies in the water: always without a _SwimArea.
    bool InSwimArea(Vector3 point) const;

  protected:
    void Start() override;
    Animator* FishAnimator() const override { return m_FishAni.get(); }

  private:
    void StartLeg();

    bool m_WarnedShortLegs = false;
};

}  // namespace dino
