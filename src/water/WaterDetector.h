#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"

namespace dino {

class Transform;
class Water;

// On each "Trigger" child of a Water, one per surface segment: a body crossing the segment, in
// or out, splashes the surface at the segment's x with the body's velocity.
class WaterDetector : public Script {
    DINO_COMPONENT(WaterDetector)
  public:
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

  protected:
    void Start() override;

  private:
    void Bind();
    void SplashWith(Collider2D& other);

    Ref<Water> m_Water;
    Ref<Transform> m_Transform;
};

}  // namespace dino
