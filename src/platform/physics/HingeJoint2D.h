#pragma once
#include "platform/math/Vector2.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class b2Body;
class b2Joint;
class b2RevoluteJoint;
class b2WeldJoint;

namespace dino {

class PhysicsWorld2D;
class RigidBody2D;

// Pins the RigidBody2D on its own object to the connected body (or, with none, to the world) at one
// point, about which it turns freely: a pendulum, a swinging door, a hanging vine.
//
// The joint is made at the first physics step at which both bodies exist, and the pin stays where it
// was then: the anchor's place on the connected body (or in the world) and the angle between the two
// bodies are remembered, so a body switched off and on again, or the joint disabled and enabled, is
// held at the same point with the same limits. It goes as soon as either body goes (its component or
// object destroyed or disabled) and comes back when both are there again, unless the connected body
// was destroyed: a joint never falls back to pinning the body to the world.
//
// Angles are degrees, measured counter-clockwise from the pose the joint was first made in; speeds
// degrees per second; torques newton-metres (Box2D's units, like RigidBody2D::AddTorque).
//   - limits: the turn is kept within [lowerAngle, upperAngle];
//   - motor: drives the turn at motorSpeed with at most maxMotorTorque (a motor at speed 0 is joint
//     friction);
//   - spring: pulls back to the first pose's angle, springFrequency oscillations a second (for the
//     body's own inertia about the pin, before gravity) with springDampingRatio (0 rings on, 1 settles
//     without overshoot). Box2D 2.4's hinge has no spring of its own; it is a soft weld joint at the
//     same point (rigid in position, springy in angle), beside the hinge that keeps the limits and
//     the motor.
// Fields written by reflection reach Box2D at the next physics step.
class HingeJoint2D final : public Component {
    DINO_COMPONENT(HingeJoint2D)
  public:
    HingeJoint2D() = default;
    ~HingeJoint2D() override;

    RigidBody2D* connectedBody() const { return connectedBody_.get(); }
    // Null pins the body to the world. Changing it forgets the remembered pin.
    void setConnectedBody(RigidBody2D* body);
    // In the object's own space (scaled with it), like a collider's offset.
    Vector2 anchor() const { return anchor_; }
    void setAnchor(Vector2 local);
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool collide);

    bool useLimits() const { return useLimits_; }
    float lowerAngle() const { return lowerAngle_; }
    float upperAngle() const { return upperAngle_; }
    void setLimits(float lowerDegrees, float upperDegrees);
    void setUseLimits(bool use);

    bool useMotor() const { return useMotor_; }
    float motorSpeed() const { return motorSpeed_; }
    float maxMotorTorque() const { return maxMotorTorque_; }
    void setMotor(float degreesPerSecond, float maxTorque);
    void setUseMotor(bool use);

    bool useSpring() const { return useSpring_; }
    float springFrequency() const { return springFrequency_; }
    float springDampingRatio() const { return springDampingRatio_; }
    void setSpring(float frequencyHertz, float dampingRatio);
    void setUseSpring(bool use);

    // Whether Box2D holds the bodies together now.
    bool isJoined() const { return hinge_ != nullptr; }
    // The turn from the first pose (0 while not joined).
    float jointAngle() const;
    float jointSpeed() const;
    // Where the pin is in the world: the anchor on the own body.
    Vector2 worldAnchor() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld2D;

    // The values last given to Box2D, to notice fields written by reflection.
    struct Applied {
        RigidBody2D* connected;
        Vector2 anchor;
        bool enableCollision, useLimits, useMotor, useSpring;
        float lowerAngle, upperAngle, motorSpeed, maxMotorTorque, springFrequency, springDampingRatio;
    };

    // Called by the world before each step: makes, remakes or updates the Box2D joints.
    void Sync();
    void Create(b2Body& own, b2Body& other);
    void DestroyJoints();
    void ApplySettings();
    void ApplySpring();
    Applied Current() const;
    // Box2D destroyed one of ours with a body.
    void Forget(b2Joint* joint);
    // The connected body was set and has been destroyed since.
    bool ConnectedGone() const { return connectedBody_.unsafeRaw() && !connectedBody_; }

    Ref<RigidBody2D> connectedBody_;
    Vector2 anchor_{};
    bool enableCollision_ = false;
    bool useLimits_ = false;
    float lowerAngle_ = 0, upperAngle_ = 0;
    bool useMotor_ = false;
    float motorSpeed_ = 0, maxMotorTorque_ = 10000;
    bool useSpring_ = false;
    float springFrequency_ = 1, springDampingRatio_ = 0.1f;

    PhysicsWorld2D* world_ = nullptr;
    b2RevoluteJoint* hinge_ = nullptr;
    b2WeldJoint* spring_ = nullptr;
    Applied applied_{};
    // The pin, from the first joining on: on the connected body (its frame) or in the world.
    bool pinned_ = false;
    Vector2 pinOnOther_{};
    float referenceAngle_ = 0;  // radians: own angle minus the other's when first joined
    bool warned_ = false;       // the missing body is named once
};

}  // namespace dino
