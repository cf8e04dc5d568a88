#pragma once
#include <limits>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/object/Ref.h"

namespace dino {

class Collider2D;

struct RaycastHit2D {
    Ref<Collider2D> collider;  // empty: nothing was hit
    Vector2 point;
    Vector2 normal;      // of the surface hit, facing the ray
    float distance = 0;  // from the origin, world units
    float fraction = 0;  // of the distance asked for

    explicit operator bool() const { return static_cast<bool>(collider); }
};

// Queries against the running physics world (PhysicsWorld2D::current); without one they find nothing.
// Triggers are found too. Layer masks select objects by their layer: bit n for layer n. Queries first
// hand pending scene changes to Box2D, so they see objects where they are now.
class Physics2D {
  public:
    static constexpr int kAllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vector2 gravity();
    static void setGravity(Vector2 gravity);

    // Every collider containing the point, in registration order.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers);
    // The first of those, or null.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
    // The nearest hit along the ray. A ray that starts inside a collider hits it at the origin, with
    // the normal facing back along the ray.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                int layerMask = kAllLayers);
};

}  // namespace dino
