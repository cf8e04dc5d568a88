#pragma once
#include "platform/math/Vector2.h"
#include "platform/object/Ref.h"

namespace dino {

class RigidBody2D;
class Transform;

// A straight kinematic dive: a body moved at a constant speed along the line to a target, one
// physics step at a time, whatever lies in between (the caller makes the body kinematic first).
// Each Advance measures the 3D distance to the target before it moves; below the arrival distance
// the dive has arrived. The move is in x and y only, so a target whose z is off the body's can never
// be reached: the dive reports that as soon as it is as near as its plane allows, and a target that
// keeps out of reach otherwise (moving away as fast as the dive) ends it after kStuckSeconds.
//
//   StraightDive dive(*body, *_TargetTr, _Speed, m_MinDis);
//   for (;;) {
//       co_await NextPhysicsStep();
//       const StraightDive::Step step = dive.Advance(Time::fixedDeltaTime());
//       if (step != StraightDive::Step::Moving) ...
//   }
class StraightDive {
  public:
    enum class Step {
        Moving,    // moved one step nearer
        Arrived,   // within the arrival distance (measured before this step's move)
        OffPlane,  // as near as x and y allow, yet out of reach in z: it never arrives
        Stuck,     // no progress for kStuckSeconds
        Gone,      // the body or the target went away
    };
    static constexpr float kStuckSeconds = 2.5f;
    static constexpr float kProgressStep = 0.02f;  // world units nearer that count as progress

    StraightDive(RigidBody2D& body, const Transform& target, float speed, float minDis = 0.2f);

    // One physics step of `dt` seconds.
    Step Advance(float dt);
    // The last step's direction, target minus body (2D, not normalised).
    Vector2 dir() const { return dir_; }

  private:
    Ref<RigidBody2D> body_;
    Ref<const Transform> target_;
    float speed_;
    float minDis_;
    Vector2 dir_;
    float best_ = -1;  // the nearest 3D distance so far (-1: none yet)
    float stuck_ = 0;
};

}  // namespace dino
