// Reflection of the physics components: the field names data files use.
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/reflect/Registry.h"

namespace dino {

DINO_ENUM(RigidbodyType2D, Dynamic, Kinematic, Static);

// Flags, not a run of values: every combination has a name (the number works as well).
template <>
struct EnumNames<RigidbodyConstraints2D> {
    static EnumInfo Get() {
        return {"RigidbodyConstraints2D",
                {{"None", 0},
                 {"FreezePositionX", 1},
                 {"FreezePositionY", 2},
                 {"FreezePosition", 3},
                 {"FreezeRotation", 4},
                 {"FreezePositionXAndRotation", 5},
                 {"FreezePositionYAndRotation", 6},
                 {"FreezeAll", 7}},
                sizeof(RigidbodyConstraints2D)};
    }
};

// The components keep their fields private (setters apply them to Box2D); this is their one friend
// on the reflection side.
struct PhysicsTypes {
    static void Describe(TypeBuilder<RigidBody2D>& t) {
        t.Field("bodyType", &RigidBody2D::bodyType_);
        t.Field("simulated", &RigidBody2D::simulated_);
        t.Field("gravityScale", &RigidBody2D::gravityScale_);
        t.Field("mass", &RigidBody2D::mass_);
        t.Field("drag", &RigidBody2D::drag_);
        t.Field("angularDrag", &RigidBody2D::angularDrag_);
        t.Field("constraints", &RigidBody2D::constraints_);
        t.Field("centerOfMass", &RigidBody2D::centerOfMass_);
    }
    static void Describe(TypeBuilder<Collider2D>& t) {
        t.Field("isTrigger", &Collider2D::isTrigger_);
        t.Field("offset", &Collider2D::offset_);
    }
    static void Describe(TypeBuilder<BoxCollider2D>& t) { t.Field("size", &BoxCollider2D::size_); }
    static void Describe(TypeBuilder<CircleCollider2D>& t) { t.Field("radius", &CircleCollider2D::radius_); }
    static void Describe(TypeBuilder<PolygonCollider2D>& t) {
        t.Field("points", &PolygonCollider2D::points_);
    }
};

DINO_REGISTER(RigidBody2D, Component) {
    PhysicsTypes::Describe(t);
}
DINO_REGISTER(Collider2D, Component) {
    PhysicsTypes::Describe(t);
}
DINO_REGISTER(BoxCollider2D, Collider2D) {
    PhysicsTypes::Describe(t);
}
DINO_REGISTER(CircleCollider2D, Collider2D) {
    PhysicsTypes::Describe(t);
}
DINO_REGISTER(PolygonCollider2D, Collider2D) {
    PhysicsTypes::Describe(t);
}

}  // namespace dino
