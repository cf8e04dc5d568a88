/*
 * Checks a relay component that turns the physics contacts of its object into lists other code can
 * subscribe to. The fixture runs an engine with a physics world, makes boxes and writes each
 * contact it hears of to a string log. Tests place or push the boxes, run a counted number of
 * frames and compare the log, so both the order of entries and their number matter. They cover
 * attaching, all six lists, one handler shared by two relays, and lists that change while contacts
 * are coming in.
 */
#include "behaviours/Collider2DEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/RigidBody2D.h"

using namespace dino;

namespace {

// A script elsewhere in the scene that subscribes to a relay, as interactions do.
struct Subscriber : Script {};

class RelayTest : public ::testing::Test {
  protected:
    // Without gravity a box moves just by being placed or given a velocity, which keeps the
    // contact times predictable.
    RelayTest() { engine.AddModule(std::make_unique<PhysicsWorld2D>()).setGravity({0, 0}); }

    SceneObject* Box(const std::string& name, Vector2 pos, RigidbodyType2D type, bool trigger) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().setPosition({pos.x, pos.y, 0});
        o->AddComponent<RigidBody2D>()->setBodyType(type);
        auto* c = o->AddComponent<BoxCollider2D>();
        c->setSize({1, 1});
        c->setIsTrigger(trigger);
        return o;
    }
    // Sets y to 0 as well, so a box that belongs at another height has to be placed directly.
    void MoveTo(SceneObject* o, float x) { o->transform().setPosition({x, 0, 0}); }
    // Every list of the relay writes "<list>:<go>:<other>".
    void LogAll(Collider2DEvent& relay) {
        auto trig = [this](const char* list) {
            // Captures by value, because the handler runs long after this function and its
            // argument are gone.
            return [this, list](SceneObject& go, Collider2D& other) {
                log.push_back(std::string(list) + ":" + go.name() + ":" + other.name());
            };
        };
        auto coll = [this](const char* list) {
            return [this, list](SceneObject& go, Collision2D& other) {
                // A collision record may have no object on the other side; the mark keeps the
                // entry readable instead of following a null pointer.
                log.push_back(std::string(list) + ":" + go.name() + ":" +
                              (other.gameObject() ? other.gameObject()->name() : "?"));
            };
        };
        relay.Event_ColliderEnter2D.Add(coll("ColliderEnter"));
        relay.Event_ColliderStay2D.Add(coll("ColliderStay"));
        relay.Event_ColliderExit2D.Add(coll("ColliderExit"));
        relay.Event_TriggerEnter2D.Add(trig("TriggerEnter"));
        relay.Event_TriggerStay2D.Add(trig("TriggerStay"));
        relay.Event_TriggerExit2D.Add(trig("TriggerExit"));
    }
    // Passes `other` through `area` and back out: enter, two stays, exit.
    void PassThrough(SceneObject* other) {
        // The boxes are 1 wide, so the area reaches from -0.5 to 0.5 and the other from 0 to 1: a
        // clear overlap. At 5 they are well apart.
        MoveTo(other, 0.5f);
        engine.RunFrames(3);
        MoveTo(other, 5);
        engine.RunFrames(2);
    }

    // At 0.02 s a frame the tests count on one physics step for each, so three frames of overlap
    // give an enter and two stays.
    Engine engine{EngineOptions{.fixedFrameDelta = 0.02f}};
    std::vector<std::string> log;
};

}  // namespace

TEST_F(RelayTest, GetAttachesOnceAndReturnsTheSameRelay) {
    SceneObject* area = Box("area", {0, 0}, RigidbodyType2D::Static, true);
    Collider2DEvent& first = Collider2DEvent::Get(*area);
    EXPECT_EQ(&Collider2DEvent::Get(*area), &first);
    EXPECT_EQ(area->GetComponent<Collider2DEvent>(), &first);
    EXPECT_EQ(&first.gameObject(), area);
}

// Trigger lists get the relay's own object (not the subscriber's) and the other collider; a list is
// raised exactly when its contact moment happens.
TEST_F(RelayTest, TriggerListsCarryTheRelayObjectAndTheOtherCollider) {
    SceneObject* area = Box("area", {0, 0}, RigidbodyType2D::Static, true);
    SceneObject* foot = Box("foot", {5, 0}, RigidbodyType2D::Kinematic, true);
    LogAll(Collider2DEvent::Get(*area));
    // One frame with the foot still far off, so the crossing starts from a state without contact.
    engine.RunFrames(1);
    PassThrough(foot);
    const std::vector<std::string> want = {"TriggerEnter:area:foot", "TriggerStay:area:foot",
                                           "TriggerStay:area:foot", "TriggerExit:area:foot"};
    EXPECT_EQ(log, want);
}

TEST_F(RelayTest, CollisionListsCarryTheRelayObjectAndTheCollisionRecord) {
    SceneObject* wall = Box("wall", {0, 0}, RigidbodyType2D::Static, false);
    SceneObject* ball = Box("ball", {3, 0}, RigidbodyType2D::Dynamic, false);
    LogAll(Collider2DEvent::Get(*wall));
    ball->GetComponent<RigidBody2D>()->setVelocity({-10, 0});
    // The facing sides are 2 units apart and the ball covers 0.2 a frame, so contact is due after
    // about ten frames. The limit of 100 turns a missed contact into a failure instead of an
    // endless loop.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 100 && log.empty(); ++i) engine.RunFrames(1);
        return !log.empty();
    }());
    EXPECT_EQ(log.front(), "ColliderEnter:wall:ball");
    // Placing the ball far away ends the contact, and clearing its velocity keeps it there while
    // the exit is reported.
    MoveTo(ball, 10);
    ball->GetComponent<RigidBody2D>()->setVelocity({0, 0});
    engine.RunFrames(3);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "ColliderExit:wall:ball");
    // Looks at what lies between the first and last entries. The number of stays is not fixed, and
    // there may be none.
    for (size_t i = 1; i + 1 < log.size(); ++i) EXPECT_EQ(log[i], "ColliderStay:wall:ball") << i;
}

// One handler serving two relays tells them apart by the object it is given.
TEST_F(RelayTest, OneHandlerServesSeveralRelays) {
    SceneObject* left = Box("left", {0, 0}, RigidbodyType2D::Static, true);
    SceneObject* right = Box("right", {0, 3}, RigidbodyType2D::Static, true);
    SceneObject* foot = Box("foot", {5, 0}, RigidbodyType2D::Kinematic, true);
    auto handler = [this](SceneObject& go, Collider2D&) { log.push_back(go.name()); };
    Collider2DEvent::Get(*left).Event_TriggerEnter2D.Add(handler);
    Collider2DEvent::Get(*right).Event_TriggerEnter2D.Add(handler);
    MoveTo(foot, 0);
    engine.RunFrames(1);
    // Goes from one area to the other within a single step. Leaving the left one adds nothing to
    // the log, as the handler is on the enter lists alone.
    foot->transform().setPosition({0, 3, 0});
    engine.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"left", "right"}));
}

// Subscribers run in the order they were added; one added from inside a handler waits for the next
// contact; a subscriber that is destroyed is skipped; a handler may destroy the other object.
TEST_F(RelayTest, OrderAddsDuringACallAndDestroyedSubscribers) {
    SceneObject* area = Box("area", {0, 0}, RigidbodyType2D::Static, true);
    SceneObject* foot = Box("foot", {5, 0}, RigidbodyType2D::Kinematic, true);
    auto* gone = SceneObject::Create("gone")->AddComponent<Subscriber>();
    auto& stay = Collider2DEvent::Get(*area).Event_TriggerStay2D;
    // Lives outside the handler so that a single late subscriber is added; otherwise each stay
    // would add another.
    bool added = false;
    stay.Add([&](SceneObject&, Collider2D&) {
        log.push_back("first");
        if (!added) {
            added = true;
            stay.Add([&](SceneObject&, Collider2D&) { log.push_back("late"); });
        }
    });
    // Given an owner, this handler is tied to the life of that script, which is destroyed further
    // down.
    stay.Add(*gone, [&](SceneObject&, Collider2D&) { log.push_back("gone"); });
    stay.Add([&](SceneObject&, Collider2D&) { log.push_back("third"); });
    MoveTo(foot, 0.5f);
    engine.RunFrames(2);  // enter, then the first stay
    // The late handler joined the list during this very call, so it is not heard yet.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "gone", "third"}));

    log.clear();
    World::current->DestroyImmediate(&gone->gameObject());
    engine.RunFrames(1);
    // The late handler now runs, behind the third, because it was appended to the end.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third", "late"}));

    log.clear();
    // Turns false once the object is destroyed, which the raw pointer could not tell.
    Ref<SceneObject> footRef(foot);
    stay.Add([&](SceneObject&, Collider2D& other) { Destroy(&other.gameObject()); });
    // The second frame would log another three entries if the foot were still there to touch the
    // area.
    engine.RunFrames(2);
    EXPECT_FALSE(footRef);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third", "late"}));  // the step in which it went
}
