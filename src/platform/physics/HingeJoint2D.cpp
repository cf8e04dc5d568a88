/*
 * Joins two Box2D bodies at a pin with a revolute joint, plus an optional weld joint that acts as
 * an angular spring. Setters and reflection only write fields; Sync compares them with applied_,
 * the values last handed over, and then remakes the joints, updates them in place or leaves them
 * alone. Create places the hinge from the remembered pin and angle, ApplySettings pushes limits
 * and motor, and ApplySpring copies its anchors from that hinge, so the hinge has to exist first.
 * Joints end through DestroyJoints or along with a body, when Forget clears the pointer.
 */
#include "platform/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <string>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/reflect/Registry.h"

namespace dino {

namespace {

b2Vec2 ToBox2D(Vector2 v) {
    return {v.x, v.y};
}
Vector2 FromBox2D(const b2Vec2& v) {
    return {v.x, v.y};
}

// The body's inertia about the pin (kg m^2); a static or kinematic body does not turn back.
float InertiaAbout(const b2Body& b, const b2Vec2& pin) {
    // Zero marks a body that adds nothing to the spring's inertia; ApplySpring tests for it.
    if (b.GetType() != b2_dynamicBody) return 0;
    // The parallel axis theorem, used twice: with mass 2, a centre 1 from the origin and
    // GetInertia 3, the central inertia is 3 - 2 * 1 = 1, and a pin 2 from the centre gives 1 + 2
    // * 4 = 9.
    const b2Vec2 local = b.GetLocalCenter();
    // GetInertia is about the body's origin; move it to the centre, then out to the pin.
    const float central = b.GetInertia() - b.GetMass() * b2Dot(local, local);
    return central + b.GetMass() * b2DistanceSquared(b.GetWorldCenter(), pin);
}

}  // namespace

HingeJoint2D::~HingeJoint2D() {
    if (world_) world_->RemoveJoint(*this);
}

void HingeJoint2D::OnEnable() {
    if (PhysicsWorld2D::current) PhysicsWorld2D::current->AddJoint(*this);
}

void HingeJoint2D::OnDisable() {
    if (world_) world_->RemoveJoint(*this);
}

// ---- settings -----------------------------------------------------------------------------------

void HingeJoint2D::setConnectedBody(RigidBody2D* body) {
    connectedBody_ = body;
}

void HingeJoint2D::setAnchor(Vector2 local) {
    // A new anchor also brings a new reference angle, so limits and jointAngle then count from the
    // pose at the next joining.
    anchor_ = local;
}

void HingeJoint2D::setEnableCollision(bool collide) {
    enableCollision_ = collide;
}

void HingeJoint2D::setLimits(float lowerDegrees, float upperDegrees) {
    lowerAngle_ = lowerDegrees;
    upperAngle_ = upperDegrees;
}

void HingeJoint2D::setUseLimits(bool use) {
    useLimits_ = use;
}

void HingeJoint2D::setMotor(float degreesPerSecond, float maxTorque) {
    motorSpeed_ = degreesPerSecond;
    maxMotorTorque_ = maxTorque;
}

void HingeJoint2D::setUseMotor(bool use) {
    useMotor_ = use;
}

void HingeJoint2D::setSpring(float frequencyHertz, float dampingRatio) {
    springFrequency_ = frequencyHertz;
    springDampingRatio_ = dampingRatio;
}

void HingeJoint2D::setUseSpring(bool use) {
    useSpring_ = use;
}

// The values are matched to Applied's members by position, so this order must follow the
// declaration; two swapped bools or floats would still compile.
HingeJoint2D::Applied HingeJoint2D::Current() const {
    return {connectedBody_.get(), anchor_,          enableCollision_,
            useLimits_,           useMotor_,        useSpring_,
            lowerAngle_,          upperAngle_,      motorSpeed_,
            maxMotorTorque_,      springFrequency_, springDampingRatio_};
}

// ---- reading ------------------------------------------------------------------------------------

float HingeJoint2D::jointAngle() const {
    return hinge_ ? hinge_->GetJointAngle() * Mathf::Rad2Deg : 0;
}

float HingeJoint2D::jointSpeed() const {
    return hinge_ ? hinge_->GetJointSpeed() * Mathf::Rad2Deg : 0;
}

Vector2 HingeJoint2D::worldAnchor() const {
    // While joined this is the pin as Box2D's body has it; otherwise it is worked out from the
    // object's transform.
    if (hinge_) return FromBox2D(hinge_->GetAnchorB());
    const Vector3 w = transform().TransformPoint({anchor_.x, anchor_.y, 0});
    return {w.x, w.y};
}

// ---- Box2D side ---------------------------------------------------------------------------------

void HingeJoint2D::Sync() {
    const Applied now = Current();
    const Applied& was = applied_;
    const bool repinned = now.connected != was.connected || now.anchor != was.anchor;
    if (pinned_ && repinned) pinned_ = false;  // a new pin is taken where the bodies are now
    // Box2D takes collideConnected only when a joint is created, so changing it means new joints.
    // pinned_ survives that case, and the hinge returns at the old pin and angle.
    if (hinge_ && (repinned || now.enableCollision != was.enableCollision)) DestroyJoints();
    if (!hinge_) {
        if (spring_) DestroyJoints();  // its hinge went alone: never a spring without the pin
        RigidBody2D* own = gameObject().GetComponent<RigidBody2D>();
        if (!own) {
            if (!warned_) Log::Warning("HingeJoint2D on " + gameObject().path() + ": no RigidBody2D to pin");
            warned_ = true;
            return;
        }
        if (own == connectedBody_.get()) {
            if (!warned_)
                Log::Warning("HingeJoint2D on " + gameObject().path() + ": connected to its own body");
            // The flag is shared with the missing body case above, so whichever message comes
            // first silences both.
            warned_ = true;
            return;
        }
        if (ConnectedGone()) return;  // went with the connected body
        b2Body* other = connectedBody_ ? connectedBody_->body_ : world_->GroundBody();
        // Either body may not exist in Box2D yet; applied_ and the pin are left alone then, and
        // the next Sync tries again.
        if (own->body_ && other) Create(*own->body_, *other);
        return;
    }
    // Only a hinge that outlived the checks above gets here, so its body pair and anchor are
    // unchanged and the rest can be set on it in place.
    if (now.useLimits != was.useLimits || now.lowerAngle != was.lowerAngle ||
        now.upperAngle != was.upperAngle || now.useMotor != was.useMotor ||
        now.motorSpeed != was.motorSpeed || now.maxMotorTorque != was.maxMotorTorque ||
        now.useSpring != was.useSpring || now.springFrequency != was.springFrequency ||
        now.springDampingRatio != was.springDampingRatio)
        ApplySettings();
}

void HingeJoint2D::Create(b2Body& own, b2Body& other) {
    const Vector3 w = transform().TransformPoint({anchor_.x, anchor_.y, 0});
    const b2Vec2 pin(w.x, w.y);
    // Only the first joining, or one after a new anchor or connected body, measures the pin. If
    // the own body stood at 0.5 rad and the other at 0.2, referenceAngle_ stays 0.3, and rejoining
    // at 0.9 and 0.2 reads as a turn of 0.4.
    if (!pinned_) {
        pinOnOther_ = FromBox2D(other.GetLocalPoint(pin));
        referenceAngle_ = own.GetAngle() - other.GetAngle();
        pinned_ = true;
    }
    b2RevoluteJointDef def;
    // The own body has to be B: Box2D measures B's angle relative to A, so its counter-clockwise
    // turn counts as positive, and GetAnchorB is the pin on it.
    def.bodyA = &other;
    def.bodyB = &own;
    def.localAnchorA = ToBox2D(pinOnOther_);
    // Taken from the present pose, unlike the remembered anchor on the other body; if the two have
    // moved apart, the solver draws them together again.
    def.localAnchorB = own.GetLocalPoint(pin);
    def.referenceAngle = referenceAngle_;
    def.collideConnected = enableCollision_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    hinge_ = static_cast<b2RevoluteJoint*>(own.GetWorld()->CreateJoint(&def));
    ApplySettings();
}

void HingeJoint2D::ApplySettings() {
    float lower = lowerAngle_, upper = upperAngle_;
    if (useLimits_ && lower > upper) {
        Log::Warning("HingeJoint2D on " + gameObject().path() + ": lowerAngle " + std::to_string(lower) +
                     " is above upperAngle " + std::to_string(upper) + "; the two are swapped");
        // Only the local copies are swapped: 30 and -10 reach Box2D as -10 and 30, while the
        // fields keep what was written.
        std::swap(lower, upper);
    }
    hinge_->SetLimits(lower * Mathf::Deg2Rad, upper * Mathf::Deg2Rad);
    hinge_->EnableLimit(useLimits_);
    hinge_->SetMaxMotorTorque(std::max(maxMotorTorque_, 0.f));
    hinge_->SetMotorSpeed(motorSpeed_ * Mathf::Deg2Rad);
    hinge_->EnableMotor(useMotor_);
    ApplySpring();
    // Without this, Sync would find the same difference at each step, apply everything again and
    // repeat the warnings.
    applied_ = Current();
}

// The spring is a weld joint at the hinge's own pin and angle, soft in angle only. A weld of
// stiffness 0 is rigid in Box2D, so a spring without a positive frequency is no spring at all.
void HingeJoint2D::ApplySpring() {
    const bool wanted = useSpring_ && springFrequency_ > 0;
    if (useSpring_ && !wanted)
        Log::Warning("HingeJoint2D on " + gameObject().path() +
                     ": springFrequency must be above 0; no spring");
    b2World* world = hinge_->GetBodyA()->GetWorld();
    if (!wanted) {
        if (spring_) world->DestroyJoint(spring_);
        spring_ = nullptr;
        return;
    }
    b2Body* other = hinge_->GetBodyA();
    b2Body* own = hinge_->GetBodyB();
    if (!spring_) {
        b2WeldJointDef def;
        def.bodyA = other;
        def.bodyB = own;
        def.localAnchorA = hinge_->GetLocalAnchorA();
        def.localAnchorB = hinge_->GetLocalAnchorB();
        def.referenceAngle = referenceAngle_;
        // Box2D keeps two bodies from colliding if any joint between them forbids it, so the weld
        // must carry the same flag as the hinge.
        def.collideConnected = enableCollision_;
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        spring_ = static_cast<b2WeldJoint*>(world->CreateJoint(&def));
    }
    const b2Vec2 pin = hinge_->GetAnchorB();
    const float ia = InertiaAbout(*other, pin), ib = InertiaAbout(*own, pin);
    // Two bodies that both turn oscillate with their reduced inertia: 2 and 6 give 12 / 8 = 1.5.
    // If one is 0, the other's inertia counts alone.
    const float inertia = ia > 0 && ib > 0 ? ia * ib / (ia + ib) : std::max(ia, ib);
    const float omega = 2 * Mathf::PI * springFrequency_;
    // Stiffness is I * omega^2 and damping 2 * I * ratio * omega: inertia 2 at 1 Hz with ratio 0.1
    // gives about 79 and 2.5.
    spring_->SetStiffness(inertia * omega * omega);
    spring_->SetDamping(2 * inertia * std::max(springDampingRatio_, 0.f) * omega);
}

void HingeJoint2D::DestroyJoints() {
    for (b2Joint* j : {static_cast<b2Joint*>(spring_), static_cast<b2Joint*>(hinge_)})
        if (j) j->GetBodyA()->GetWorld()->DestroyJoint(j);
    // Box2D does not report joints destroyed explicitly to its destruction listener, so the
    // pointers are cleared here and not through Forget.
    spring_ = nullptr;
    hinge_ = nullptr;
}

// Takes one joint at a time and leaves the pin alone, so a later Sync can rejoin the bodies at the
// same place.
void HingeJoint2D::Forget(b2Joint* joint) {
    if (joint == hinge_) hinge_ = nullptr;
    if (joint == spring_) spring_ = nullptr;
}

// The fields are private (the next physics step hands them to Box2D); the registration reads them.
DINO_REGISTER(HingeJoint2D, Component) {
    // Reflection writes past the setters, which is enough because they do nothing but store; Sync
    // finds the change by comparison.
    t.Field("connectedBody", &HingeJoint2D::connectedBody_);
    t.Field("anchor", &HingeJoint2D::anchor_);
    t.Field("enableCollision", &HingeJoint2D::enableCollision_);
    t.Field("useLimits", &HingeJoint2D::useLimits_);
    t.Field("lowerAngle", &HingeJoint2D::lowerAngle_);
    t.Field("upperAngle", &HingeJoint2D::upperAngle_);
    t.Field("useMotor", &HingeJoint2D::useMotor_);
    t.Field("motorSpeed", &HingeJoint2D::motorSpeed_);
    t.Field("maxMotorTorque", &HingeJoint2D::maxMotorTorque_);
    t.Field("useSpring", &HingeJoint2D::useSpring_);
    t.Field("springFrequency", &HingeJoint2D::springFrequency_);
    t.Field("springDampingRatio", &HingeJoint2D::springDampingRatio_);
}

}  // namespace dino
