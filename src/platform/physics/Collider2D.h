#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/object/Component.h"
#include "platform/physics/ColliderPlacement.h"
#include "platform/physics/ScriptListeners.h"

class b2Body;
class b2Fixture;

namespace dino {

class PhysicsWorld2D;
class RigidBody2D;
struct ShapePiece;

// A 2D shape on a scene object. It joins the nearest enabled RigidBody2D on its own object or an
// ancestor, at its pose relative to that body; without one it stands on a static body of its own.
// Shapes follow the object's lossy scale (a negative scale mirrors them). A trigger never pushes
// anything; it reports overlaps. Any change of shape, offset, trigger flag or enabled flag rebuilds
// the fixtures: at once through the setters, at the next physics step when reflection wrote a field.
class Collider2D : public Component {
    DINO_COMPONENT(Collider2D)
  public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    // In the object's own space, before scaling.
    Vector2 offset() const { return offset_; }
    void setOffset(Vector2 offset);

    // The body this collider moves with; null while it stands on its own static body.
    RigidBody2D* attachedRigidbody() const { return attached_; }
    // World-space box around the shape; an empty box at the object's position when it has none.
    Rect bounds() const;
    bool OverlapPoint(Vector2 worldPoint) const;

  protected:
    Collider2D() = default;
    void OnEnable() override;
    void OnDisable() override;

    // The shape as convex pieces in the body's frame.
    virtual void AppendPieces(const ColliderPlacement& placement, std::vector<ShapePiece>& out) = 0;
    // Whether the shape fields differ from what the fixtures were built from (reflection writes fields
    // directly, so the physics step compares), and the record of what they were built from.
    virtual bool ShapeChanged() const = 0;
    virtual void RecordShape() = 0;
    // Setters of the derived shapes call this after changing a field.
    void ShapeEdited();

  private:
    friend class PhysicsWorld2D;
    friend class RigidBody2D;
    friend class ContactTracker;
    friend class ContactDispatcher;
    friend class Physics2D;

    bool NeedsRebuild() const;
    ColliderPlacement CurrentPlacement() const;
    void Build();
    void DestroyFixtures();
    bool bare() const { return attached_ == nullptr; }
    // Whether any script on its object, or on its body's object, would hear its contacts.
    bool Heard();

    bool isTrigger_ = false;
    Vector2 offset_{};

    // Physics-side state, kept by the world module while registered.
    PhysicsWorld2D* world_ = nullptr;
    RigidBody2D* attached_ = nullptr;  // cleared by the body before it goes
    b2Body* body_ = nullptr;           // the attached body's, or the own static one
    bool ownsBody_ = false;
    std::vector<b2Fixture*> fixtures_;
    ColliderPlacement placement_;
    bool builtTrigger_ = false;
    Vector2 builtOffset_{};
    uint32_t serial_ = 0;  // first-registration order: ties contact pairs and queries to a stable order
    ScriptListeners ownListeners_, bodyListeners_;  // who hears this collider's contacts
};

}  // namespace dino
