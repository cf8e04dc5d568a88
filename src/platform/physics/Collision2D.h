#pragma once
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/object/Ref.h"

namespace dino {

class Collider2D;
class RigidBody2D;
class SceneObject;

struct ContactPoint2D {
    Vector2 point;         // world space
    Vector2 normal;        // unit, from the incoming collider into the receiver's
    float separation = 0;  // negative while the shapes overlap
};

// A solid contact as its receiver sees it. collider(), rigidbody() and gameObject() are the incoming
// side (the other party); otherCollider() is the receiver's own collider. Exits carry no points.
// Valid only during the call that passes it; keep Refs, not the record.
class Collision2D {
  public:
    Collision2D(Collider2D& incoming, Collider2D& own, std::vector<ContactPoint2D> contacts,
                Vector2 relativeVelocity)
        : collider_(incoming),
          otherCollider_(own),
          contacts_(std::move(contacts)),
          relativeVelocity_(relativeVelocity) {}

    Collider2D* collider() const { return collider_.get(); }
    Collider2D* otherCollider() const { return otherCollider_.get(); }
    RigidBody2D* rigidbody() const;
    SceneObject* gameObject() const;
    const std::vector<ContactPoint2D>& contacts() const { return contacts_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    // The incoming body's velocity relative to the receiver's.
    Vector2 relativeVelocity() const { return relativeVelocity_; }

  private:
    Ref<Collider2D> collider_;
    Ref<Collider2D> otherCollider_;
    std::vector<ContactPoint2D> contacts_;
    Vector2 relativeVelocity_;
};

}  // namespace dino
