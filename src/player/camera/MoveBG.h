#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"

namespace dino {

class Transform;

// Endless background: two copies of a strip, m_Space apart in local x under one parent. Once the
// camera is past both copies on one side, the farther copy jumps to the other side of the nearer.
class MoveBG : public Script {
    DINO_COMPONENT(MoveBG)
  public:
    Ref<Transform> _CameraTra;
    Ref<Transform> _Background01;
    Ref<Transform> _Background02;
    float m_Space = 156;  // local x between the copies

  protected:
    void FixedUpdate() override;

  private:
    // Moves the farther copy to the nearer one's local x + `offset`; equal distances move nothing.
    void Leapfrog(Transform& camera, Transform& a, Transform& b, float offset) const;
};

}  // namespace dino
