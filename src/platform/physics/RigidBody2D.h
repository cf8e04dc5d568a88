#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/object/Component.h"
#include "platform/physics/PlanarPose.h"
#include "platform/reflect/FieldTypes.h"

class b2Body;

namespace dino {

class Collider2D;
class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
DINO_ENUM(RigidbodyType2D, Dynamic, Kinematic, Static);

// Flags; combine with |. FreezeAll holds a dynamic body in place while it still collides.
enum class RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
// Flags, not a run of values: every combination has a name in data files (the number works as well).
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
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints2D operator~(RigidbodyConstraints2D a) {
    return static_cast<RigidbodyConstraints2D>(~static_cast<int>(a) & 7);
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// Force: a push spread over the step (newtons). Impulse: an instant change of momentum.
enum class ForceMode2D { Force, Impulse };

// A Box2D body on a scene object. Its colliders are those on its object and on descendants that have
// no nearer body. The physics step moves the object: dynamic bodies and moving kinematic ones write
// their pose back after each step; moving the object's transform teleports the body (and wakes it).
// The mass is explicit (default 1) whatever the colliders' areas; their shapes only spread it for
// the rotational inertia. Angles are degrees, angular velocities degrees per second.
class RigidBody2D final : public Component {
    DINO_COMPONENT(RigidBody2D)
  public:
    RigidBody2D() = default;
    ~RigidBody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    // Kinematic, or back to dynamic.
    void setIsKinematic(bool kinematic) {
        setBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }
    // A body that is not simulated neither moves nor touches anything; its colliders leave all queries.
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    RigidbodyConstraints2D constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints2D constraints);
    bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation); }
    void setFreezeRotation(bool freeze);
    float mass() const { return mass_; }
    void setMass(float mass);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    // In the body's own frame. Until set, the centroid of the colliders.
    Vector2 centerOfMass() const;
    void setCenterOfMass(Vector2 local);
    Vector2 worldCenterOfMass() const;

    Vector2 velocity() const;
    void setVelocity(Vector2 v);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    Vector2 position() const;
    float rotation() const;  // degrees

    // Moves through the next step so that the body arrives exactly there, pushing what is in the way
    // (meant for kinematic bodies; a static body is simply placed).
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // Box2D units: newton-metres (Force) or their impulse; positive turns counter-clockwise.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();
    // The colliders that move with this body, in their registration order.
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld2D;
    friend class Collider2D;
    friend class HingeJoint2D;

    // The values last given to Box2D, to notice fields written by reflection.
    struct Applied {
        RigidbodyType2D bodyType;
        bool simulated;
        float gravityScale, mass, drag, angularDrag;
        RigidbodyConstraints2D constraints;
        Vector2 centerOfMass;
    };

    void CreateBody();
    void DestroyBody();
    void ApplySettings();
    void ApplyMass();
    void SyncSettings();
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    // Around each step.
    void PushPose(const PlanarPose& pose);
    void BeforeStep(float dt);
    void AfterStep();
    bool WriteBack();
    void RecordPose();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float gravityScale_ = 1;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    Vector2 centerOfMass_{};
    bool centerOfMassSet_ = false;  // until then the colliders' centroid

    PhysicsWorld2D* world_ = nullptr;
    b2Body* body_ = nullptr;
    Applied applied_{};
    std::vector<Collider2D*> colliders_;
    PlanarPose synced_;  // the pose the object and the body last agreed on
    int depth_ = 0;      // hierarchy depth: parents write back before their descendants
    // Kept while the body is off (not yet enabled, or disabled) and given to it when it is made.
    Vector2 velocity_{};
    float angularVelocity_ = 0;  // degrees per second
    std::optional<Vector2> movePosition_;
    std::optional<float> moveRotation_;  // degrees
    // During a step: what MovePosition overrode and what the frozen axes keep.
    Vector2 savedVelocity_{};
    float savedAngularVelocity_ = 0;
    PlanarPose frozenPose_;
};

}  // namespace dino
