#pragma once
#include "platform/motion/Movement.h"

namespace dino {

// MoveTo: from where the object is when the motion starts to a fixed position.
// MoveBy: by an offset, written as the change of the eased offset since the last step, so that
// several relative moves (and anything else moving the object) add up.
class LineMovement : public Movement {
  public:
    enum class Kind { To, By };
    LineMovement(Kind kind, Vector3 value, float seconds, const MotionOptions& options);

  protected:
    void Begin(Transform& t) override;
    void Apply(Transform& t, long long pass, float e, bool backward) override;

  private:
    const Kind kind_;
    const Vector3 value_;
    Vector3 from_;
    Vector3 applied_;  // By: the part of the offset already added
};

}  // namespace dino
