#pragma once
#include <functional>
#include <string>

#include "interactions/pattern/StraightDive.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/time/Sequence.h"

namespace dino {

class Player_Controller;
class Transform;

// One head-first dive of a swimming dinosaur to a point under water, the step every dive (the fish,
// the pearl, the cave's two legs) is made of: it faces the target's side, lets the floating object
// tilt it (its _FixRotation off), waits turnSeconds, tips it head first along the line in
// tiltSeconds and then moves its kinematic body straight there at `speed`, one physics step at a
// time (StraightDive). The caller has handed control to the system and made the body kinematic.
//
// It yields how the approach ended: Arrived in the physics step in which the body came within
// minDis (the distance measured before that step's move; the caller then snaps the dinosaur onto
// the target and turns it upright, which differs from dive to dive), or why it never will: OffPlane
// and Stuck (see StraightDive), Gone (the dinosaur or the target went away, or *diving was cleared
// from outside). It gives nothing up itself: the script calls GiveUp with DiveFailure.
//
//   const StraightDive::Step step = co_await DiveTo(*m_PlayerControl, *_TargetTr, {.diving = &m_Dive});
//   if (step != StraightDive::Step::Arrived) { GiveUp(DiveFailure(step, _TargetTr.get())); co_return; }
struct DiveLeg {
    float speed = 5;           // world units per second
    float minDis = 0.2f;       // the arrival distance, 3D
    float turnSeconds = 0.1f;  // from facing the target to tipping head first
    float tiltSeconds = 0.2f;  // the tip itself (a motion-library turn)
    bool* diving = nullptr;    // true while the body moves, false again when the leg ends
    Vector2* dir = nullptr;    // the last step's direction, target minus body (not normalised)
    // What the script keeps up every physics step of the approach, before the move (water modes
    // that a splash switched back, a sorting order the water's entry changed).
    std::function<void()> eachStep;
};

Task<StraightDive::Step> DiveTo(Ref<Player_Controller> player, Ref<const Transform> target, DiveLeg leg);

// The dive's angle from `from` to `to`, degrees: atan2 of the x and y differences (from minus to),
// 0 for a target straight below.
float DiveAngle(Vector3 from, Vector3 to);
// The z rotation that points the dinosaur's head along a dive of `angle` degrees.
float DiveTilt(float angle);
// The warning for a dive that ended without arriving (for GiveUp).
std::string DiveFailure(StraightDive::Step step, const Transform* target);

}  // namespace dino
