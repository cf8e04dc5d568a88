#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/object/Ref.h"
#include "platform/physics/Collision2D.h"

class b2Fixture;
class b2World;

namespace dino {

class Collider2D;

// One change or continuation of a contact between two colliders, `a` being the one registered first.
struct ContactEvent {
    enum class Kind : uint8_t { Collision, Trigger };
    enum class Phase : uint8_t { Enter, Stay, Exit };

    Kind kind = Kind::Trigger;
    Phase phase = Phase::Enter;
    uint64_t key = 0;
    Ref<Collider2D> a, b;
    // Collisions only: the contact normal from a towards b, b's velocity relative to a's, and the
    // contact points (in ContactTracker::points(), normals from a towards b).
    Vector2 normal;
    Vector2 relativeVelocity;
    uint32_t firstPoint = 0, pointCount = 0;
};

// Keeps the sets of touching collider pairs and turns each step's findings into events.
// Solid pairs come from Box2D: its contact list after the step (what touches now) and its listener's
// begin reports during the step (the velocities before the impact was solved). Trigger pairs come
// from our own pass: every enabled trigger fixture against its broad-phase candidates, with an exact
// overlap test; a pair needs a RigidBody2D on at least one side, of any type. Box2D itself pairs no
// kinematic body with a static or kinematic one, and the game's props rely on exactly those.
class ContactTracker {
  public:
    explicit ContactTracker(b2World& world);
    ~ContactTracker();
    ContactTracker(const ContactTracker&) = delete;
    ContactTracker& operator=(const ContactTracker&) = delete;

    // After each step. Events come out as collision exits, enters, stays, then the same for triggers,
    // each group in pair order; they stay valid until the next Collect.
    void Collect(const std::vector<Collider2D*>& colliders);
    const std::vector<ContactEvent>& events() const { return events_; }
    const std::vector<ContactPoint2D>& points() const { return points_; }

    // A collider leaving the simulation ends all its pairs now; their exits are appended to `out`.
    void EndPairsOf(const Collider2D& c, std::vector<ContactEvent>& out);
    // Whether a pair still touches: handlers may have ended it since the events were made.
    bool IsCurrent(ContactEvent::Kind kind, uint64_t key) const;
    // Changes whenever pairs end outside Collect.
    uint64_t version() const { return version_; }

    static uint64_t KeyOf(const Collider2D& a, const Collider2D& b);

  private:
    struct Pair {
        uint64_t key;
        Ref<Collider2D> a, b;
    };
    struct Found;
    class Listener;
    // A fixture's broad-phase box, for the trigger sweep.
    struct Box {
        float minX, maxX, minY, maxY;
        b2Fixture* fixture;
        Collider2D* collider;
        bool trigger;
    };

    void CollectSolid();
    void CollectTriggers(const std::vector<Collider2D*>& colliders);
    void Consider(const Box& x, const Box& y);
    void Diff(ContactEvent::Kind kind, std::vector<Pair>& previous, std::vector<Found>& now);
    void AddEvent(ContactEvent::Kind kind, ContactEvent::Phase phase, const Pair& p, const Found* data);

    b2World& world_;
    std::unique_ptr<Listener> listener_;
    std::vector<Pair> solid_;     // touching now, by key
    std::vector<Pair> triggers_;  // overlapping now, by key
    std::vector<Pair> next_;      // scratch of Diff
    uint64_t version_ = 0;
    std::vector<ContactEvent> events_;
    std::vector<ContactEvent> enters_, stays_;  // scratch: grouped before they join events_
    std::vector<ContactPoint2D> points_;
    std::vector<ContactPoint2D> rawPoints_;  // scratch of CollectSolid
    std::vector<Found> found_;
    std::vector<Box> boxes_;
    std::vector<uint32_t> openTriggers_, openSolids_;
};

}  // namespace dino
