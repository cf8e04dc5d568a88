#pragma once
#include "platform/math/Vector2.h"
#include "platform/object/Component.h"
#include "platform/time/SequenceOwner.h"

namespace dino {

class Collider2D;
class Collision2D;

// A game script: a component with per-frame steps, event hooks and timed sequences.
// Start runs once, before the script's first per-frame or physics step. Disabled scripts and inactive
// objects get no steps and no events. Deactivating the object stops its sequences; disabling the
// script does not.
class Script : public Component, public SequenceOwner {
  public:
    static const TypeInfo& StaticType();  // defined by the reflection layer

    // Event hooks, called by the engine's physics, rendering and touch systems.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(Collision2D& /*collision*/) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    // Touch camera events on the object under the finger.
    virtual void OnPress(bool /*pressed*/) {}
    virtual void OnClick() {}
    virtual void OnDragStart() {}
    virtual void OnDrag(Vector2 /*screenDelta*/) {}
    virtual void OnDragEnd() {}

    bool started() const { return started_; }

  protected:
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}

  private:
    friend class World;
    bool started_ = false;
    int registryIndex_ = -1;
};

}  // namespace dino
