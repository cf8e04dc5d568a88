/*
 * Turns an object by Euler angles: To blends from the start rotation and overwrites the result,
 * while By multiplies in the change since the last step.
 */
#include "platform/motion/TurnMovement.h"

#include "platform/math/Mathf.h"
#include "platform/object/Transform.h"

namespace dino {

TurnMovement::TurnMovement(Kind kind, Vector3 euler, float seconds, const MotionOptions& o)
    : Movement(seconds, o, kind == Kind::To ? Channel::Rotation : Channel::None),
      kind_(kind),
      value_(euler) {}

void TurnMovement::Begin(Transform& t) {
    from_ = GetRotation(t).EulerAngles();
    // From 350 to 10 degrees this gives 20, not -340.
    delta_ = {Mathf::DeltaAngle(from_.x, value_.x), Mathf::DeltaAngle(from_.y, value_.y),
              Mathf::DeltaAngle(from_.z, value_.z)};
}

void TurnMovement::Apply(Transform& t, long long, float e, bool) {
    if (kind_ == Kind::To) {
        SetRotation(t, Quaternion::Euler(from_ + delta_ * e));
        return;
    }
    Vector3 offset = value_ * e;
    // With 90 about z, going from e 0.25 to 0.5 turns by 45 - 22.5 = 22.5 degrees.
    Quaternion step = Quaternion::Euler(offset - applied_);
    applied_ = offset;
    if (space_ == MotionSpace::World)
        t.setRotation(step * t.rotation());
    else
        t.setLocalRotation(t.localRotation() * step);
}

}  // namespace dino
