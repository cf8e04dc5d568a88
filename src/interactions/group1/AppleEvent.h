#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/object/Script.h"

namespace dino {

class Collider2D;
class RigidBody2D;

// An apple on a plant that drops when the child taps it or the dinosaur bumps into it, and hangs
// again once the plant has left every camera's view (never while the child is looking). The apple
// carries a RigidBody2D, held still (all axes frozen) while it hangs, and its own trigger collider,
// which both the tap and the dinosaur hit; that collider is off while the apple lies fallen, so a
// fallen apple reacts to neither. Its parent is the plant, whose renderer tells when it is unseen.
class AppleEvent : public Script {
    DINO_COMPONENT(AppleEvent)
  public:
    // Optional: a solid collider (on a child) switched on only while the apple falls, so it lands on
    // the ground (a collider tagged "Floor") instead of dropping through it. There it lies still
    // with the collider off again: neither a hanging nor a lying apple is in the dinosaur's way, or
    // the dinosaur would shove the apples along in front of it.
    Ref<Collider2D> _LandCollider;

    Vector3 m_AppleInitPos{};  // local position on the plant, taken as it starts to fall
    Ref<SceneObject> m_Grees;  // the plant it hangs on
    Ref<Collider2D> m_AppleCo;
    bool m_Drog = false;  // fallen

    void OnClick() override { Drop(); }
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnCollisionEnter2D(Collision2D& collision) override;

  protected:
    void Start() override;

  private:
    void Drop();
    void Lie();
    void HangAgain();

    Ref<RigidBody2D> m_Body;
    Quaternion m_AppleInitRot;
};

}  // namespace dino
