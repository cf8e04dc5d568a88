/*
 * Carries an object along a path by distance travelled. Begin builds the path and, when an
 * approach is needed, a second one from the object's position; timing and placement both choose
 * between them by pass number, so they agree.
 */
#include "platform/motion/PathMovement.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/object/Transform.h"

namespace dino {

PathMovement::PathMovement(std::vector<Vector3> points, float seconds, const MotionOptions& o)
    : Movement(seconds, o, Channel::Position),
      points_(std::move(points)),
      speed_(o.speed),
      orient_(o.orientToPath),
      moveToPath_(o.moveToPath),
      curved_(o.curved) {}

void PathMovement::Begin(Transform& t) {
    path_ = MotionPath(points_, curved_);
    Vector3 here = GetPosition(t);
    approach_ = moveToPath_ && !points_.empty() && Vector3::Distance(here, points_.front()) > 1e-4f;
    if (approach_) {
        std::vector<Vector3> withStart;
        withStart.reserve(points_.size() + 1);
        withStart.push_back(here);
        withStart.insert(withStart.end(), points_.begin(), points_.end());
        first_ = MotionPath(std::move(withStart), curved_);
    }
}

double PathMovement::PassSeconds(int pass) const {
    const MotionPath& p = PathOf(pass);
    if (speed_ > 0) return p.length() / speed_;
    // Keeps pass 0 at the pace of later passes: with seconds_ 2, a path of 10 and 15 with the
    // approach, it lasts 3 seconds.
    if (pass == 0 && approach_ && path_.length() > 0) return seconds_ * p.length() / path_.length();
    return seconds_;
}

void PathMovement::Apply(Transform& t, long long pass, float e, bool backward) {
    const MotionPath& p = PathOf(pass);
    float s = e * p.length();
    if (!orient_) {
        SetPosition(t, p.PointAt(s));
        return;
    }
    Vector3 at, d;
    p.Sample(s, at, d);
    SetPosition(t, at);
    if (backward) d = -d;
    // Without a direction in the xy plane atan2 would give 0 and snap the object round, so the
    // last rotation stays.
    if (d.x == 0 && d.y == 0) return;
    SetRotation(t, Quaternion::AngleZ(std::atan2(d.y, d.x) * Mathf::Rad2Deg));
}

}  // namespace dino
