#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/math/Vector2.h"

class b2Body;
class b2World;

namespace dino {

class Collider2D;
class ContactTracker;
class HingeJoint2D;
class RigidBody2D;

// The running game's one Box2D world, stepped by the engine after the scripts' physics steps:
//   1. what changed since the last step is handed to Box2D (fields written by reflection, moved,
//      rescaled or reparented objects; moved bodies are woken so they drop stale contacts),
//   2. joints waiting for their bodies are made, and their fields handed on,
//   3. the Box2D step,
//   4. frozen axes are restored, moving bodies write their poses to their objects,
//   5. contacts are gathered and dispatched to the scripts (solid ones from Box2D's listener and
//      contact list, trigger ones from an overlap pass of our own).
// No script runs inside a Box2D callback; whatever handlers change reaches Box2D after them.
class PhysicsWorld2D final : public EngineModule {
  public:
    static constexpr Vector2 kDefaultGravity{0, -9.81f};

    explicit PhysicsWorld2D(Vector2 gravity = kDefaultGravity);
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // The module of the running engine; null when it has none.
    static PhysicsWorld2D* current;

    Vector2 gravity() const;
    void setGravity(Vector2 gravity);

    void OnPhysicsStep(float fixedDt) override;
    void OnShutdown() override;

    // Hands pending changes to Box2D now; queries call it so they see the scene as it is.
    void SyncFromScene();

    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    const std::vector<RigidBody2D*>& bodies() const { return bodies_; }

  private:
    friend class RigidBody2D;
    friend class Collider2D;
    friend class Physics2D;
    friend class HingeJoint2D;
    class JointGoodbye;

    void Adopt();
    void AddBody(RigidBody2D& body);
    void RemoveBody(RigidBody2D& body);
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void AddJoint(HingeJoint2D& j);
    void RemoveJoint(HingeJoint2D& j);
    // A static body at the origin that joints without a connected body hang from; made on demand.
    b2Body* GroundBody();
    RigidBody2D* NearestBody(const Collider2D& c) const;
    void Attach(Collider2D& c);
    void Detach(Collider2D& c);
    void Reattach(Collider2D& c);
    void SyncCollider(Collider2D& c);
    void SortBodies();
    void WriteBack();
    void ClearChanged();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactTracker> contacts_;
    std::vector<RigidBody2D*> bodies_;  // by hierarchy depth, then registration
    std::vector<Collider2D*> colliders_;
    std::vector<HingeJoint2D*> joints_;
    std::unique_ptr<JointGoodbye> goodbye_;  // tells joints that Box2D destroyed them with a body
    b2Body* ground_ = nullptr;
    uint32_t nextSerial_ = 1;
    bool bodiesSorted_ = true;
    bool shuttingDown_ = false;
};

}  // namespace dino
