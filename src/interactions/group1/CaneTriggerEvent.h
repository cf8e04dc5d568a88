#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"

namespace dino {

class RigidBody2D;

// A hanging cane that swings away from the dinosaur: when one of the dinosaur's colliders (tag
// "Player") starts touching the cane's trigger, the cane's body is pushed with m_Force newtons for one
// physics step along -x when the dinosaur stands right of the cane, else along +x (also when exactly
// level with it). The push acts at the centre of mass; a HingeJoint2D at the cane's top turns it
// into a swing about that top, and gravity brings it back.
class CaneTriggerEvent : public Script {
    DINO_COMPONENT(CaneTriggerEvent)
  public:
    float m_Force = 100;

    void OnTriggerEnter2D(Collider2D& other) override;

  protected:
    void Start() override;

  private:
    Ref<RigidBody2D> m_Body;
};

}  // namespace dino
