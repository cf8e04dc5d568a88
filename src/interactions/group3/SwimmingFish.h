#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/reflect/FieldTypes.h"

namespace dino {

class Animator;

// What the fish of the lake's school share: the way they face and their size. A fish is drawn facing
// right; its local scale is (v, v, v) facing right and (-v, v, v) facing left, v its size factor.
// Turning about plays "Fish_TurnAround" on the fish's animator (the tail whips round) and flips the
// fish kFlipDelay seconds later, halfway through the whip. Setting the way it already faces does
// nothing.
class SwimmingFish : public Script {
    DINO_COMPONENT(SwimmingFish)
  public:
    enum class Direction { Left = 0, Right = 1 };
    static constexpr float kFlipDelay = 0.15f;  // seconds from the turn's start to the flip

    Direction m_Dir = Direction::Right;
    float m_RandomValue = 1;  // the size factor, drawn at start

    Direction _Dir() const { return m_Dir; }
    void _Dir(Direction value);

  protected:
    // The animator that plays the turn (none: the fish only flips).
    virtual Animator* FishAnimator() const = 0;
    // The local scale for m_Dir and m_RandomValue, now.
    void ShowFacing();
};

DINO_ENUM(SwimmingFish::Direction, Left, Right);

}  // namespace dino
