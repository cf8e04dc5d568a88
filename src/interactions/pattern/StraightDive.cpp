/*
 * Steers a body at a target one physics step at a time, judging arrival by 3D distance but moving
 * in x and y alone; best_ and stuck_ carry the progress between Advance calls.
 */
#include "interactions/pattern/StraightDive.h"

#include "platform/math/Vector3.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/RigidBody2D.h"

namespace dino {

StraightDive::StraightDive(RigidBody2D& body, const Transform& target, float speed, float minDis)
    : body_(&body), target_(&target), speed_(speed), minDis_(minDis) {}

StraightDive::Step StraightDive::Advance(float dt) {
    if (!body_ || !target_) return Step::Gone;
    const Vector3 goal = target_->position();
    const Vector2 at = body_->position();
    const float z = body_->gameObject().transform().position().z;
    dir_ = Vector2{goal.x - at.x, goal.y - at.y};
    const float d = Vector3::Distance({at.x, at.y, z}, goal);
    const float flat = dir_.Magnitude();
    if (flat > 0) body_->MovePosition(at + dir_ * (speed_ * dt / flat));
    if (d < minDis_) return Step::Arrived;
    if (flat < minDis_) return Step::OffPlane;
    // Compared with the best distance, not the last one, so slow gains add up: after 5.00, a
    // reading of 4.97 resets the timer but 4.99 does not.
    if (best_ < 0 || d < best_ - kProgressStep) {
        best_ = d;
        stuck_ = 0;
    } else {
        stuck_ += dt;
    }
    return stuck_ >= kStuckSeconds ? Step::Stuck : Step::Moving;
}

}  // namespace dino
