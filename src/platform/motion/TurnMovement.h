#pragma once
#include "platform/motion/Movement.h"

namespace dino {

// RotateTo: from the rotation at the start to fixed Euler angles (degrees), each angle the short way
// round. RotateBy: by Euler angles, added as the change since the last step about the object's
// axes (world axes in world space), so that relative turns add up; (0, 0, 720) turns twice.
class TurnMovement : public Movement {
  public:
    enum class Kind { To, By };
    TurnMovement(Kind kind, Vector3 eulerDegrees, float seconds, const MotionOptions& options);

  protected:
    void Begin(Transform& t) override;
    void Apply(Transform& t, long long pass, float e, bool backward) override;

  private:
    const Kind kind_;
    const Vector3 value_;
    Vector3 from_;
    Vector3 delta_;
    Vector3 applied_;
};

}  // namespace dino
