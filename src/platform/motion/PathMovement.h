#pragma once
#include <vector>

#include "platform/motion/MotionPath.h"
#include "platform/motion/Movement.h"

namespace dino {

// MoveToPath: along a path of points, one pass per traversal. With `moveToPath` the first pass
// starts from where the object stands (the approach is part of that pass, eased with it); later
// passes (loop, ping-pong) run over the points alone. Time: `speed` units per second when given,
// otherwise `seconds` per traversal of the points, the approach taking its share at the same pace.
class PathMovement : public Movement {
  public:
    PathMovement(std::vector<Vector3> points, float seconds, const MotionOptions& options);

  protected:
    void Begin(Transform& t) override;
    double PassSeconds(int pass) const override;
    void Apply(Transform& t, long long pass, float e, bool backward) override;

  private:
    const MotionPath& PathOf(long long pass) const { return pass == 0 && approach_ ? first_ : path_; }

    std::vector<Vector3> points_;
    const float speed_;
    const bool orient_;
    const bool moveToPath_;
    const bool curved_;
    MotionPath path_;
    MotionPath first_;  // the approach from the start position, then the points
    bool approach_ = false;
};

}  // namespace dino
