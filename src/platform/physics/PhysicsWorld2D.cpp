/*
 * Binds the scene's bodies, colliders and hinge joints to one Box2D world. A registered collider
 * hangs its fixtures on the nearest registered body at or above it in the hierarchy, or on a
 * static body made for it alone. A step pushes scene changes into Box2D, runs the solver, writes
 * the poses back and only then dispatches contacts. The transforms' hasChanged flags mark moves
 * made by the scene, so they are cleared after the push and again after the write-back.
 */
#include "platform/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactDispatcher.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/RigidBody2D.h"

namespace dino {

PhysicsWorld2D* PhysicsWorld2D::current = nullptr;

namespace {

// The usual engines' solver settings for 2D.
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;

// Collider serials never repeat, whichever world a collider joins: pairs are keyed by them.
uint32_t gNextSerial = 1;

// Counts the ancestors: 0 for a root object, 2 for a grandchild. Bodies are sorted by it so that a
// parent's pose is written before its child's.
int Depth(const Component& c) {
    int d = 0;
    for (const SceneObject* o = c.gameObject().parent(); o; o = o->parent()) ++d;
    return d;
}

}  // namespace

// Box2D destroys the joints of a body it destroys; the joint's component must stop pointing at it.
class PhysicsWorld2D::JointGoodbye final : public b2DestructionListener {
  public:
    // Box2D calls this from DestroyBody just before it frees the joint, so the joint can still be
    // read here but must not be kept.
    void SayGoodbye(b2Joint* joint) override {
        if (auto* owner = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) owner->Forget(joint);
    }
    void SayGoodbye(b2Fixture*) override {}  // colliders take their fixtures off before their body goes
};

PhysicsWorld2D::PhysicsWorld2D(Vector2 gravity)
    : world_(std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y))),
      goodbye_(std::make_unique<JointGoodbye>()) {
    world_->SetDestructionListener(goodbye_.get());
    contacts_ = std::make_unique<ContactTracker>(*world_);
    current = this;
    // Comes last because adopting a component creates Box2D bodies at once and so needs the world
    // set up.
    Adopt();
}

// The flag is set before the loops, so RemoveCollider dispatches no exit events and RemoveBody
// hands no colliders on to other bodies.
PhysicsWorld2D::~PhysicsWorld2D() {
    // The engine removes its objects before its modules, so normally nothing is left here.
    shuttingDown_ = true;
    while (!joints_.empty()) RemoveJoint(*joints_.back());
    while (!colliders_.empty()) RemoveCollider(*colliders_.back());
    while (!bodies_.empty()) RemoveBody(*bodies_.back());
    // The tracker was built on a reference to the world, so it goes first.
    contacts_.reset();
    world_.reset();
    if (current == this) current = nullptr;
}

// Components enabled before the module existed.
void PhysicsWorld2D::Adopt() {
    if (!World::current) return;
    // Bodies go first so that colliders find them at once; otherwise they would get static bodies
    // that AddBody then has to replace.
    for (RigidBody2D* b : FindObjectsOfType<RigidBody2D>())
        if (b->isActiveAndEnabled()) AddBody(*b);
    for (Collider2D* c : FindObjectsOfType<Collider2D>())
        if (c->isActiveAndEnabled()) AddCollider(*c);
    for (HingeJoint2D* j : FindObjectsOfType<HingeJoint2D>())
        if (j->isActiveAndEnabled()) AddJoint(*j);
}

Vector2 PhysicsWorld2D::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld2D::setGravity(Vector2 g) {
    world_->SetGravity({g.x, g.y});
    // Box2D leaves sleeping bodies where they are when the gravity turns.
    for (RigidBody2D* b : bodies_) b->body_->SetAwake(true);
}

// From here on removals are quiet: they still take down the Box2D side but send no exit events and
// reattach nothing.
void PhysicsWorld2D::OnShutdown() {
    shuttingDown_ = true;
}

// ---- registration -------------------------------------------------------------------------------

void PhysicsWorld2D::AddBody(RigidBody2D& b) {
    if (b.world_) return;
    b.world_ = this;
    // A centre of (0, 0) leaves the flag as it is; unless something else set it, the centre then
    // comes from the shapes.
    if (b.centerOfMass_.x != 0 || b.centerOfMass_.y != 0) b.centerOfMassSet_ = true;
    // NearestBody accepts only a body with both world_ and body_ set, so this must precede the
    // reattaching below.
    b.CreateBody();
    b.depth_ = Depth(b);
    bodies_.push_back(&b);
    bodiesSorted_ = false;
    // Colliders below it that had no nearer body now move with it.
    for (Collider2D* c : colliders_)
        if (c->transform().IsChildOf(b.transform())) Reattach(*c);
}

void PhysicsWorld2D::RemoveBody(RigidBody2D& b) {
    if (b.world_ != this) return;
    // A copy, because Detach erases from b.colliders_ while the loop runs.
    const std::vector<Collider2D*> moved = b.colliders_;
    for (Collider2D* c : moved) Detach(*c);
    b.DestroyBody();
    // Cleared before the colliders are attached again, so NearestBody passes over this body and
    // goes on to the next one up.
    b.world_ = nullptr;
    std::erase(bodies_, &b);
    if (shuttingDown_) return;
    for (Collider2D* c : moved) Attach(*c);
}

void PhysicsWorld2D::AddCollider(Collider2D& c) {
    if (c.world_) return;
    c.world_ = this;
    // Given once and kept when the collider is disabled and enabled again; 0 means none yet.
    if (!c.serial_) c.serial_ = gNextSerial++;
    colliders_.push_back(&c);
    Attach(c);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& c) {
    if (c.world_ != this) return;
    ContactDispatcher::NoteRemoval();
    // Bookkeeping first: the exit handlers may enable this very collider again.
    std::vector<ContactEvent> exits;
    contacts_->EndPairsOf(c, exits);
    Detach(c);
    std::erase(colliders_, &c);
    c.world_ = nullptr;
    if (shuttingDown_) return;
    // A removal made by a handler belongs to the round under way; only one from outside a dispatch
    // opens a new round.
    if (!ContactDispatcher::dispatching()) ScriptListeners::BeginRound();
    ContactDispatcher::DeliverPendingSides(c);
    ContactDispatcher::Dispatch(exits, {}, nullptr);
}

// Joints are made by the next step, once both their bodies exist.
void PhysicsWorld2D::AddJoint(HingeJoint2D& j) {
    if (j.world_) return;
    j.world_ = this;
    joints_.push_back(&j);
}

void PhysicsWorld2D::RemoveJoint(HingeJoint2D& j) {
    if (j.world_ != this) return;
    j.DestroyJoints();
    j.world_ = nullptr;
    std::erase(joints_, &j);
}

b2Body* PhysicsWorld2D::GroundBody() {
    if (!ground_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        ground_ = world_->CreateBody(&def);
    }
    return ground_;
}

// The search starts at the collider's own object. With bodies on a root and on its child, a
// collider on the child gets the child's body, and the root's once that one is removed.
RigidBody2D* PhysicsWorld2D::NearestBody(const Collider2D& c) const {
    for (const SceneObject* o = &c.gameObject(); o; o = o->parent())
        for (auto& comp : o->components())
            if (auto* rb = dynamic_cast<RigidBody2D*>(comp.get()); rb && rb->world_ == this && rb->body_)
                return rb;
    return nullptr;
}

void PhysicsWorld2D::Attach(Collider2D& c) {
    if (RigidBody2D* rb = NearestBody(c)) {
        c.attached_ = rb;
        c.body_ = rb->body_;
        c.ownsBody_ = false;
        rb->AddCollider(c);
    } else {
        const PlanarPose pose = PlanarPose::Of(c.transform());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(pose.position.x, pose.position.y);
        def.angle = pose.angle;
        c.body_ = world_->CreateBody(&def);
        c.ownsBody_ = true;
        c.attached_ = nullptr;
    }
    c.Build();
}

void PhysicsWorld2D::Detach(Collider2D& c) {
    if (!c.body_) return;
    c.DestroyFixtures();
    if (c.ownsBody_) {
        world_->DestroyBody(c.body_);
    } else if (RigidBody2D* rb = c.attached_) {
        rb->RemoveCollider(c);
        rb->ApplyMass();
    }
    c.body_ = nullptr;
    c.attached_ = nullptr;
    c.ownsBody_ = false;
}

void PhysicsWorld2D::Reattach(Collider2D& c) {
    // A collider already on the right body keeps its fixtures.
    if (c.body_ && NearestBody(c) == c.attached_) return;
    Detach(c);
    Attach(c);
}

// ---- the step -----------------------------------------------------------------------------------

// A collider whose object moved, turned, rescaled or changed parents.
void PhysicsWorld2D::SyncCollider(Collider2D& c) {
    if (!c.body_) return;
    if (NearestBody(c) != c.attached_) {
        Detach(c);
        Attach(c);
        return;
    }
    if (c.ownsBody_) {
        const PlanarPose pose = PlanarPose::Of(c.transform());
        const PlanarPose now{{c.body_->GetPosition().x, c.body_->GetPosition().y}, c.body_->GetAngle()};
        if (!pose.Near(now)) {
            c.body_->SetTransform({pose.position.x, pose.position.y}, pose.angle);
            // Whatever slept on it must notice that it moved.
            for (b2ContactEdge* e = c.body_->GetContactList(); e; e = e->next) e->other->SetAwake(true);
        }
    }
    if (!c.CurrentPlacement().Near(c.placement_)) c.Build();
}

void PhysicsWorld2D::SyncFromScene() {
    for (RigidBody2D* b : bodies_) b->SyncSettings();
    for (Collider2D* c : colliders_) {
        if (c->body_ && c->NeedsRebuild()) c->Build();
        if (c->transform().hasChanged()) SyncCollider(*c);
    }
    for (RigidBody2D* b : bodies_) {
        const Transform& t = b->transform();
        if (!t.hasChanged()) continue;
        if (int d = Depth(*b); d != b->depth_) {
            b->depth_ = d;
            bodiesSorted_ = false;
        }
        const PlanarPose pose = PlanarPose::Of(t);
        // Compared with the last agreed pose, so a flag raised by a mere rescale does not teleport
        // the body.
        if (!pose.Near(b->synced_)) b->PushPose(pose);
    }
    // Must wait for both loops: a collider and a body on the same object read the same flag.
    ClearChanged();
}

void PhysicsWorld2D::SortBodies() {
    // Stable, so equal depths keep their order: A, B, C with depths 1, 0, 1 become B, A, C.
    std::stable_sort(bodies_.begin(), bodies_.end(),
                     [](const RigidBody2D* a, const RigidBody2D* b) { return a->depth_ < b->depth_; });
    bodiesSorted_ = true;
}

void PhysicsWorld2D::WriteBack() {
    for (RigidBody2D* b : bodies_) b->WriteBack();
    // Writing a pose marks the object and its children as moved; that is the physics' own doing.
    ClearChanged();
}

void PhysicsWorld2D::ClearChanged() {
    for (RigidBody2D* b : bodies_) b->transform().setHasChanged(false);
    for (Collider2D* c : colliders_) c->transform().setHasChanged(false);
}

void PhysicsWorld2D::OnPhysicsStep(float dt) {
    SyncFromScene();
    // After the sync, which clears bodiesSorted_ when a body's depth has changed.
    if (!bodiesSorted_) SortBodies();
    for (HingeJoint2D* j : joints_) j->Sync();
    for (RigidBody2D* b : bodies_) b->BeforeStep(dt);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    for (RigidBody2D* b : bodies_) b->AfterStep();
    WriteBack();
    ScriptListeners::BeginRound();
    contacts_->Collect(colliders_);
    ContactDispatcher::Dispatch(contacts_->events(), contacts_->points(), contacts_.get());
}

}  // namespace dino
