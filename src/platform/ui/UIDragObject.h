#pragma once
#include <cstdint>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/object/Transform.h"

namespace dino {

class Camera;

// Drags a target with the finger that pressed it. The drag plane goes through the point the finger
// touched and faces the touch camera; each drag event turns the finger's new point on that plane
// into a world-space step (scaled per axis by `dragMovement`, whose z of 0 keeps the target's depth)
// and hands it to OnDragStep. After the release the target coasts: `momentumAmount` of the finger's
// speed at release carries on and dies away at `momentumDamping` per second, through OnDragStep too.
// With `restrictWithinPanel` the target's position stays inside `panelRect` (world units).
// A subclass changes what a step does and what the release does through the virtual hooks; the touch
// events themselves are final here, so the chain cannot be cut by accident. A second finger is
// ignored while the pressing one is down; a press left open by OnPressRelease is taken over by the
// next finger that lands on the object.
class UIDragObject : public Script {
    DINO_COMPONENT(UIDragObject)
  public:
    Ref<Transform> target;          // what moves; empty: this object
    Vector3 dragMovement{1, 1, 0};  // factor per world axis
    float momentumAmount = 0;       // 0: no coasting; 1: at the full speed of the release
    float momentumDamping = 9;      // per second: the coasting speed falls by e every 1/damping s
    bool restrictWithinPanel = false;
    Rect panelRect{};  // world rectangle the target's position stays in

    Transform& dragTarget() const;
    bool isPressed() const { return pressed_; }
    int pressFinger() const { return pressFinger_; }
    Vector3 momentum() const { return momentum_; }  // world units per second while coasting
    // Where the pressing finger was on the drag plane at its latest drag event (world units).
    Vector3 fingerPoint() const { return fingerPoint_; }

    void OnPress(bool pressed) final;
    void OnDrag(Vector2 screenDelta) final;
    void OnDragStart() final;
    void OnDragEnd() final;

  protected:
    // One step of the drag or of the coasting after it; the default moves the target by it.
    virtual void OnDragStep(Vector3 worldDelta) { MoveTarget(worldDelta); }
    // The pressing finger went up; the default ends the press (and starts the coasting). An
    // override that does not call it keeps the press open.
    virtual void OnPressRelease() { EndPress(); }
    virtual void OnDragStarted() {}
    virtual void OnDragEnded() {}

    // Moves the target by a world delta, inside the panel rectangle when restricted.
    void MoveTarget(Vector3 worldDelta);
    void EndPress();

    void Update() override;
    void OnDisable() override;

  private:
    bool FromPressingTouch() const;
    bool PressHeld() const;
    bool FingerOnPlane(Vector2 screen, Vector3& out) const;
    void FoldVelocity(float dt);

    bool pressed_ = false;
    int pressFinger_ = -1;
    uint64_t pressSerial_ = 0;
    Ref<Camera> camera_;
    Vector3 planePoint_, planeNormal_{0, 0, -1};
    Vector3 fingerPoint_;
    Vector2 lastScreen_;  // the finger's previous screen point (pixels)
    Vector3 frameDelta_;  // steps of this frame, for the speed estimate
    Vector3 velocity_;
    Vector3 momentum_;
};

}  // namespace dino
