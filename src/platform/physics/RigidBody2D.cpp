/*
 * Keeps a component's settings, velocity and pose in step with a Box2D body that exists only while
 * the component is registered with a world. Setters store a value and apply it at once; fields
 * written directly are found by SyncSettings, which compares them with applied_. In a step the
 * world calls SyncSettings, PushPose for moved objects, BeforeStep, the solver, AfterStep and
 * WriteBack, in that order. The last pose both sides agreed on is synced_, which keeps one side's
 * move from being taken for the other's.
 */
#include "platform/physics/RigidBody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/reflect/Registry.h"

namespace dino {

namespace {

b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

b2Vec2 ToBox2D(Vector2 v) {
    return {v.x, v.y};
}
Vector2 FromBox2D(const b2Vec2& v) {
    return {v.x, v.y};
}

// Box2D turns a mass of 0 or less into 1, so smaller values are raised to this instead.
constexpr float kMinMass = 1e-4f;
constexpr float kTwoPi = 2 * Mathf::PI;

}  // namespace

// The world holds raw pointers to its bodies, so one still registered has to leave before it is
// freed.
RigidBody2D::~RigidBody2D() {
    if (world_) world_->RemoveBody(*this);
}

void RigidBody2D::OnEnable() {
    // Without a world nothing happens yet; the world's Adopt picks up enabled bodies when it is
    // created.
    if (PhysicsWorld2D::current) PhysicsWorld2D::current->AddBody(*this);
}

void RigidBody2D::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

// ---- Box2D side ---------------------------------------------------------------------------------

void RigidBody2D::CreateBody() {
    // Needs world_ to be set. The stored velocities go into the definition, so a body that is
    // disabled and enabled again carries on at its old speed.
    const PlanarPose pose = PlanarPose::Of(transform());
    b2BodyDef def;
    def.type = ToBox2D(bodyType_);
    def.position = ToBox2D(pose.position);
    def.angle = pose.angle;
    def.linearVelocity = ToBox2D(velocity_);
    def.angularVelocity = angularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation();
    def.enabled = simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->world_->CreateBody(&def);
    // Pose and settings count as handed over, so the next sync does not push them a second time.
    synced_ = pose;
    applied_ = {bodyType_, simulated_,   gravityScale_, mass_,
                drag_,     angularDrag_, constraints_,  centerOfMass_};
    // A new body has no fixtures yet, so this gives it the inertia of the unit square.
    ApplyMass();
}

void RigidBody2D::DestroyBody() {
    if (!body_) return;
    // Read before the body goes; the getters and the next CreateBody use these copies.
    velocity_ = FromBox2D(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity() * Mathf::Rad2Deg;
    world_->world_->DestroyBody(body_);
    body_ = nullptr;
}

void RigidBody2D::ApplySettings() {
    if (!body_) return;
    if (body_->GetType() != ToBox2D(bodyType_)) body_->SetType(ToBox2D(bodyType_));
    if (body_->IsEnabled() != simulated_) body_->SetEnabled(simulated_);
    if (body_->IsFixedRotation() != freezeRotation()) body_->SetFixedRotation(freezeRotation());
    body_->SetGravityScale(gravityScale_);
    body_->SetLinearDamping(std::max(drag_, 0.f));
    body_->SetAngularDamping(std::max(angularDrag_, 0.f));
    applied_ = {bodyType_, simulated_,   gravityScale_, mass_,
                drag_,     angularDrag_, constraints_,  centerOfMass_};
    // Comes last because SetType and SetFixedRotation make Box2D recompute the mass from the
    // fixtures, which would replace ours.
    ApplyMass();
}

// Box2D derives mass from fixture densities; ours is explicit. Fixtures carry no density, so the
// shapes are measured here at density 1 and only their spread is kept: the centroid and the inertia,
// scaled to the body's mass. Triggers do not weigh (a wide detection area would make a small body
// turn like a wheel), unless the body has nothing else.
void RigidBody2D::ApplyMass() {
    // Box2D gives mass to dynamic bodies only. A body that turns dynamic later gets here again
    // through ApplySettings.
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    float area = 0, inertia = 0;
    b2Vec2 moment(0, 0);
    // The first pass measures solid shapes, and the second, over triggers, runs only if the first
    // found no area.
    for (bool withTriggers : {false, true}) {
        for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
            if (f->IsSensor() != withTriggers) continue;
            b2MassData md;
            f->GetShape()->ComputeMass(&md, 1.0f);
            area += md.mass;
            moment += md.mass * md.center;
            // ComputeMass gives the inertia about the body's origin, so the shapes' values can
            // simply be added up.
            inertia += md.I;
        }
        if (area > 0) break;
    }
    const float mass = std::max(mass_, kMinMass);
    // Subtracting area * |centroid|^2 moves the inertia from the origin to the centroid. A 2 by 1
    // box centred at (1, 0) with mass 4 has area 2 and inertia 2.833; 2.833 - 2 = 0.833, times 4 /
    // 2 gives 1.667.
    const b2Vec2 centroid = area > 0 ? (1.0f / area) * moment : b2Vec2(0, 0);
    // Without shapes, the inertia of a unit square of that mass.
    float centralI = area > 0 ? (inertia - area * b2Dot(centroid, centroid)) * (mass / area) : mass / 6;
    const b2Vec2 center = centerOfMassSet_ ? ToBox2D(centerOfMass_) : centroid;
    const float offset2 = b2Dot(center, center);
    // Box2D subtracts m*|c|^2 again and asserts a positive remainder: keep it well above rounding.
    centralI = std::max(centralI, std::max(1e-6f * mass, 1e-5f * mass * offset2));
    b2MassData md;
    md.mass = mass;
    md.center = center;
    // SetMassData expects the inertia about the body's origin, so it is shifted out to the chosen
    // centre. In the box example with its centre at (1, 0), 1.667 + 4 * 1 = 5.667.
    md.I = centralI + mass * offset2;
    body_->SetMassData(&md);
}

void RigidBody2D::SyncSettings() {
    const Applied& a = applied_;
    // A centre that differs from the applied one was written through the field and counts as set,
    // even if it is now (0, 0).
    if (centerOfMass_.x != a.centerOfMass.x || centerOfMass_.y != a.centerOfMass.y) centerOfMassSet_ = true;
    if (a.bodyType != bodyType_ || a.simulated != simulated_ || a.gravityScale != gravityScale_ ||
        a.mass != mass_ || a.drag != drag_ || a.angularDrag != angularDrag_ ||
        a.constraints != constraints_ || a.centerOfMass.x != centerOfMass_.x ||
        a.centerOfMass.y != centerOfMass_.y)
        ApplySettings();
}

void RigidBody2D::AddCollider(Collider2D& c) {
    // Keeps the list ordered by serial whatever the order of attaching: 3 joining 2 and 5 gives 2,
    // 3, 5.
    auto at =
        std::lower_bound(colliders_.begin(), colliders_.end(), &c,
                         [](const Collider2D* a, const Collider2D* b) { return a->serial_ < b->serial_; });
    colliders_.insert(at, &c);
}

void RigidBody2D::RemoveCollider(Collider2D& c) {
    std::erase(colliders_, &c);
}

void RigidBody2D::PushPose(const PlanarPose& pose) {
    body_->SetTransform(ToBox2D(pose.position), pose.angle);
    // Recorded so that WriteBack does not take this pose for movement by the physics.
    synced_ = pose;
    if (body_->GetType() != b2_staticBody) {
        body_->SetAwake(true);
        return;
    }
    // A sleeping body resting on a static one that moved away would otherwise stay floating.
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

void RigidBody2D::RecordPose() {
    synced_ = {FromBox2D(body_->GetPosition()), body_->GetAngle()};
}

void RigidBody2D::BeforeStep(float dt) {
    if (movePosition_ || moveRotation_) {
        // Velocity does not carry static or disabled bodies, so they are placed at once. The
        // requests are cleared, which leaves AfterStep nothing to finish.
        if (body_->GetType() == b2_staticBody || !body_->IsEnabled()) {
            const b2Vec2 p = movePosition_ ? ToBox2D(*movePosition_) : body_->GetPosition();
            const float a = moveRotation_ ? *moveRotation_ * Mathf::Deg2Rad : body_->GetAngle();
            movePosition_.reset();
            moveRotation_.reset();
            PushPose({FromBox2D(p), a});
        } else {
            // A velocity that lands on the target at the end of this step; AfterStep snaps and restores.
            savedVelocity_ = FromBox2D(body_->GetLinearVelocity());
            savedAngularVelocity_ = body_->GetAngularVelocity();
            // From x = 1 to a target of 1.5 with a dt of 0.02 this is 25 units per second.
            if (movePosition_)
                body_->SetLinearVelocity((1 / dt) * (ToBox2D(*movePosition_) - body_->GetPosition()));
            // The remainder picks the shorter way round: from 170 to -170 degrees the body turns
            // by +20, not by -340.
            if (moveRotation_)
                body_->SetAngularVelocity(
                    std::remainder(*moveRotation_ * Mathf::Deg2Rad - body_->GetAngle(), kTwoPi) / dt);
            body_->SetAwake(true);
        }
    }
    if (constraints_ != RigidbodyConstraints2D::None && body_->GetType() == b2_dynamicBody) {
        // Zeroing velocities after the move was set up lets freezing win: on a frozen axis the
        // move's velocity is dropped, and AfterStep puts the old coordinate back.
        frozenPose_ = {FromBox2D(body_->GetPosition()), body_->GetAngle()};
        b2Vec2 v = body_->GetLinearVelocity();
        if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
        if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
        body_->SetLinearVelocity(v);
        if (freezeRotation()) body_->SetAngularVelocity(0);
    }
}

void RigidBody2D::AfterStep() {
    if (movePosition_ || moveRotation_) {
        // Contacts or damping may have kept the body from its target, so it is set there exactly;
        // a part without a request keeps the step's result.
        b2Vec2 p = movePosition_ ? ToBox2D(*movePosition_) : body_->GetPosition();
        float a = body_->GetAngle();
        // Adds the short difference instead of assigning the target, so whole turns are kept: a
        // body at 370 degrees sent to 20 ends at 380.
        if (moveRotation_) a += std::remainder(*moveRotation_ * Mathf::Deg2Rad - a, kTwoPi);
        body_->SetTransform(p, a);
        // Both velocities return to their values from before the step, even if only one was used
        // for the move; what the solver changed in them is dropped.
        body_->SetLinearVelocity(ToBox2D(savedVelocity_));
        body_->SetAngularVelocity(savedAngularVelocity_);
        movePosition_.reset();
        moveRotation_.reset();
    }
    if (constraints_ == RigidbodyConstraints2D::None || body_->GetType() != b2_dynamicBody) return;
    // Contacts can still push a frozen axis during the step, so its coordinate and velocity are
    // put back.
    b2Vec2 p = body_->GetPosition(), v = body_->GetLinearVelocity();
    float a = body_->GetAngle();
    if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionX)) p.x = frozenPose_.position.x, v.x = 0;
    if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionY)) p.y = frozenPose_.position.y, v.y = 0;
    if (freezeRotation()) {
        a = frozenPose_.angle;
        body_->SetAngularVelocity(0);
    }
    body_->SetLinearVelocity(v);
    // Skipped when nothing drifted, since SetTransform also updates the broad phase for the body's
    // fixtures.
    if (p != body_->GetPosition() || a != body_->GetAngle()) body_->SetTransform(p, a);
}

// Returns whether the transform was written. The comparison is exact, so a body at rest does not
// touch its object.
bool RigidBody2D::WriteBack() {
    if (body_->GetType() == b2_staticBody) return false;
    const b2Vec2 p = body_->GetPosition();
    const float a = body_->GetAngle();
    if (p.x == synced_.position.x && p.y == synced_.position.y && a == synced_.angle) return false;
    Transform& t = transform();
    // Replaces the whole rotation, so any tilt about x or y lasts only until the body first turns.
    // The position keeps the object's own z.
    if (a != synced_.angle) t.setRotation(Quaternion::AngleZ(a * Mathf::Rad2Deg));
    if (p.x != synced_.position.x || p.y != synced_.position.y) t.setPosition({p.x, p.y, t.position().z});
    synced_ = {FromBox2D(p), a};
    return true;
}

// ---- settings -----------------------------------------------------------------------------------

void RigidBody2D::setBodyType(RigidbodyType2D type) {
    // Like the other setters, this also works without a Box2D body: ApplySettings returns early
    // and CreateBody uses the stored value later.
    bodyType_ = type;
    ApplySettings();
}

void RigidBody2D::setSimulated(bool simulated) {
    simulated_ = simulated;
    ApplySettings();
}

void RigidBody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    ApplySettings();
}

void RigidBody2D::setConstraints(RigidbodyConstraints2D constraints) {
    constraints_ = constraints;
    ApplySettings();
}

void RigidBody2D::setFreezeRotation(bool freeze) {
    // Touches only the rotation flag: FreezePositionX (1) becomes 5 when frozen and 1 again when
    // released.
    setConstraints(freeze ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                          : constraints_ & ~RigidbodyConstraints2D::FreezeRotation);
}

void RigidBody2D::setMass(float mass) {
    mass_ = mass;
    ApplySettings();
}

void RigidBody2D::setDrag(float drag) {
    drag_ = drag;
    ApplySettings();
}

void RigidBody2D::setAngularDrag(float drag) {
    angularDrag_ = drag;
    ApplySettings();
}

Vector2 RigidBody2D::centerOfMass() const {
    // A dynamic body reports the centre Box2D uses, which may come from the shapes; otherwise the
    // stored field is returned.
    if (body_ && body_->GetType() == b2_dynamicBody) return FromBox2D(body_->GetLocalCenter());
    return centerOfMass_;
}

void RigidBody2D::setCenterOfMass(Vector2 local) {
    centerOfMass_ = local;
    centerOfMassSet_ = true;
    ApplySettings();
}

Vector2 RigidBody2D::worldCenterOfMass() const {
    if (body_ && body_->GetType() == b2_dynamicBody) return FromBox2D(body_->GetWorldCenter());
    const PlanarPose pose =
        body_ ? PlanarPose{FromBox2D(body_->GetPosition()), body_->GetAngle()} : PlanarPose::Of(transform());
    // Turns the local centre by the body's angle and adds the position: (1, 0) at 90 degrees on a
    // body at (3, 2) gives (3, 3).
    const float c = std::cos(pose.angle), s = std::sin(pose.angle);
    return {pose.position.x + c * centerOfMass_.x - s * centerOfMass_.y,
            pose.position.y + s * centerOfMass_.x + c * centerOfMass_.y};
}

// ---- motion -------------------------------------------------------------------------------------

Vector2 RigidBody2D::velocity() const {
    return body_ ? FromBox2D(body_->GetLinearVelocity()) : velocity_;
}

void RigidBody2D::setVelocity(Vector2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(ToBox2D(v));
}

float RigidBody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void RigidBody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

Vector2 RigidBody2D::position() const {
    return body_ ? FromBox2D(body_->GetPosition()) : PlanarPose::Of(transform()).position;
}

float RigidBody2D::rotation() const {
    // With a Box2D body the angle keeps its whole turns and may exceed 360; read from the
    // transform it stays within -180 to 180.
    return (body_ ? body_->GetAngle() : PlanarPose::Of(transform()).angle) * Mathf::Rad2Deg;
}

void RigidBody2D::MovePosition(Vector2 position) {
    // Only noted here and carried out by the next step; of several calls before it, the last one
    // counts.
    movePosition_ = position;
}

void RigidBody2D::MoveRotation(float degrees) {
    moveRotation_ = degrees;
}

void RigidBody2D::AddForce(Vector2 force, ForceMode2D mode) {
    // Without a body the push is lost, not saved for later. An impulse changes the velocity at
    // once, while a force acts during the next step; both wake the body.
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(ToBox2D(force), true);
    else
        body_->ApplyForceToCenter(ToBox2D(force), true);
}

void RigidBody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

bool RigidBody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

void RigidBody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void RigidBody2D::Sleep() {
    // Box2D also zeroes the velocities and pending forces of a body put to sleep.
    if (body_) body_->SetAwake(false);
}

// The fields are private (setters apply them to Box2D); the registration is a member and reads them.
DINO_REGISTER(RigidBody2D, Component) {
    t.Field("bodyType", &RigidBody2D::bodyType_);
    t.Field("simulated", &RigidBody2D::simulated_);
    t.Field("gravityScale", &RigidBody2D::gravityScale_);
    t.Field("mass", &RigidBody2D::mass_);
    t.Field("drag", &RigidBody2D::drag_);
    t.Field("angularDrag", &RigidBody2D::angularDrag_);
    t.Field("constraints", &RigidBody2D::constraints_);
    t.Field("centerOfMass", &RigidBody2D::centerOfMass_);
}

}  // namespace dino
