/*
 * Checks which pairs of 2D colliders report trigger enter, stay and exit, on which steps and in
 * what order. Place builds a one-unit box on a chosen kind of body and attaches a listener; Step
 * advances the physics, and the listeners write lines such as zone:TriggerEnter:visitor (receiver,
 * hook, other collider) into the shared log that the expectations read. One table runs over
 * combinations of bodies, another over ways a collider can leave, and later tests install an
 * onTrigger handler that alters the scene while messages are being delivered. One test drives
 * Box2D directly, without the fixture.
 */
#include <box2d/box2d.h>

#include <tuple>

#include "PhysicsFixture.h"
#include "platform/object/World.h"

using namespace dino;
using namespace dino::test;

namespace {

// What a collider stands on: a RigidBody2D of some type, or nothing (a static body of its own).
enum class Mount { Dynamic, Kinematic, Static, Bare };

// Part of the generated test names, which must be unique. Bare is the default branch, so a new
// enumerator without its own case would clash with it.
const char* MountName(Mount m) {
    switch (m) {
        case Mount::Dynamic:
            return "Dynamic";
        case Mount::Kinematic:
            return "Kinematic";
        case Mount::Static:
            return "Static";
        default:
            return "Bare";
    }
}

class TriggerPairs : public PhysicsTest {
  protected:
    // Without gravity a dynamic body that nothing pushes stays where it is placed, so each test
    // decides when an overlap starts and ends.
    TriggerPairs() { physics->setGravity({0, 0}); }

    // Bare matches none of the three checks and gets a collider without a RigidBody2D. Two of
    // these boxes on the x axis overlap while their centres are less than one unit apart: 0.5
    // does, 5 does not.
    SceneObject* Place(const std::string& name, Vector2 pos, Mount mount, bool trigger) {
        SceneObject* o = Make(name, pos);
        if (mount == Mount::Dynamic) Body(o, RigidbodyType2D::Dynamic);
        if (mount == Mount::Kinematic) Body(o, RigidbodyType2D::Kinematic);
        if (mount == Mount::Static) Body(o, RigidbodyType2D::Static);
        Box(o, {1, 1}, trigger);
        Listen(o);
        return o;
    }
    void MoveTo(SceneObject* o, Vector2 p) { o->transform().setPosition({p.x, p.y, 0}); }
};

class TriggerPairTable : public TriggerPairs,
                         public ::testing::WithParamInterface<std::tuple<Mount, Mount, bool>> {};

}  // namespace

// A trigger meets every kind of collider, solid or trigger, on every kind of body; only two colliders
// without any RigidBody2D never pair. Enter once, stay on every later step, exit once.
TEST_P(TriggerPairTable, EnterStayExit) {
    auto [mountA, mountB, bIsTrigger] = GetParam();
    SceneObject* a = Place("a", {0, 0}, mountA, true);
    SceneObject* b = Place("b", {5, 0}, mountB, bIsTrigger);
    Step(2);
    EXPECT_TRUE(log.empty());

    MoveTo(b, {0.5f, 0});
    // Four steps of overlap: one enter, then three stays.
    Step(4);
    MoveTo(b, {5, 0});
    Step(2);

    const bool pairs = !(mountA == Mount::Bare && mountB == Mount::Bare);
    const int once = pairs ? 1 : 0, stays = pairs ? 3 : 0;
    EXPECT_EQ(Count("a:TriggerEnter:b"), once);
    EXPECT_EQ(Count("b:TriggerEnter:a"), once);
    EXPECT_EQ(Count("a:TriggerStay:b"), stays);
    EXPECT_EQ(Count("b:TriggerStay:a"), stays);
    EXPECT_EQ(Count("a:TriggerExit:b"), once);
    EXPECT_EQ(Count("b:TriggerExit:a"), once);
    // The total catches what the six counts miss, such as a collision message: 2 * (1 + 3 + 1) =
    // 10 lines for a pair, 0 for two bare colliders.
    EXPECT_EQ(log.size(), static_cast<size_t>(2 * (once + stays + once)));
    (void)a;
}

// 4 * 4 * 2 = 32 cases, named like Dynamic_Bare_Solid.
INSTANTIATE_TEST_SUITE_P(
    AllBodyTypes, TriggerPairTable,
    ::testing::Combine(::testing::Values(Mount::Dynamic, Mount::Kinematic, Mount::Static, Mount::Bare),
                       ::testing::Values(Mount::Dynamic, Mount::Kinematic, Mount::Static, Mount::Bare),
                       ::testing::Bool()),
    [](const auto& info) {
        return std::string(MountName(std::get<0>(info.param))) + "_" + MountName(std::get<1>(info.param)) +
               (std::get<2>(info.param) ? "_Trigger" : "_Solid");
    });

// The reason for our own overlap pass: Box2D creates no contact at all between a kinematic body and a
// static one, sensors included, while it does for a dynamic body on the same path.
TEST(Box2DContacts, KinematicSensorMeetsNothingStatic) {
    struct Counter : b2ContactListener {
        int begins = 0;
        void BeginContact(b2Contact*) override { ++begins; }
    };
    // Each run has a world of its own. The mover starts at x = -3 and covers 60 * 0.02 s * 5 = 6
    // units, so it crosses the static box at the origin from clear on one side to clear on the
    // other.
    auto run = [](b2BodyType moverType) {
        b2World world({0, 0});
        Counter counter;
        world.SetContactListener(&counter);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        b2BodyDef staticDef;
        b2Body* ground = world.CreateBody(&staticDef);
        b2FixtureDef sensor;
        sensor.shape = &box;
        sensor.isSensor = true;
        ground->CreateFixture(&sensor);
        b2BodyDef moverDef;
        moverDef.type = moverType;
        moverDef.position.Set(-3, 0);
        moverDef.linearVelocity.Set(5, 0);
        world.CreateBody(&moverDef)->CreateFixture(&sensor);
        for (int i = 0; i < 60; ++i) world.Step(0.02f, 8, 3);
        return counter.begins;
    };
    EXPECT_EQ(run(b2_kinematicBody), 0);
    EXPECT_GT(run(b2_dynamicBody), 0);
}

// The same path as in the raw Box2D test, where a kinematic sensor gets no contact; here the pair
// must be found all the same. At 0.1 unit a step the overlap lasts about 20 steps, one of them the
// enter.
TEST_F(TriggerPairs, KinematicTriggerMovingThroughBareStaticTrigger) {
    SceneObject* mover = Place("mover", {-3, 0}, Mount::Kinematic, true);
    Place("area", {0, 0}, Mount::Bare, true);
    mover->GetComponent<RigidBody2D>()->setVelocity({5, 0});
    Step(60);  // 6 units: in at about x = -1, out at about x = 1
    EXPECT_EQ(Count("mover:TriggerEnter:area"), 1);
    EXPECT_EQ(Count("area:TriggerEnter:mover"), 1);
    EXPECT_EQ(Count("area:TriggerExit:mover"), 1);
    // Overlapping for two units at five units a second, minus the entering step.
    EXPECT_NEAR(Count("area:TriggerStay:mover"), 19, 1);
    EXPECT_NEAR(mover->transform().position().x, 3, 1e-3);
}

TEST_F(TriggerPairs, StayIsReportedOnEveryStepEvenWhileAsleep) {
    physics->setGravity({0, -9.81f});
    // The floor's top is at -1 + 0.5 = -0.5, level with the crate's underside, so the crate rests
    // from the start and can fall asleep.
    SceneObject* floor = Make("floor", {0, -1});
    Box(floor, {10, 1});
    Place("zone", {0, 0}, Mount::Bare, true);
    SceneObject* crate = Place("crate", {0, 0}, Mount::Dynamic, false);
    Step(150);
    EXPECT_FALSE(crate->GetComponent<RigidBody2D>()->IsAwake()) << "the crate should have settled";
    EXPECT_EQ(Count("zone:TriggerEnter:crate"), 1);
    // 150 steps less the entering one. Box2D skips sleeping bodies, so a count that relied on the
    // crate being awake would stop well short of this.
    EXPECT_EQ(Count("zone:TriggerStay:crate"), 149);
    EXPECT_EQ(Count("zone:TriggerExit:crate"), 0);
}

namespace {
// One way of taking the visitor out of the simulation. framesAfter is 0 where the exit has to be
// in the log as soon as act returns, and 1 where it may come with the next frame.
struct Ending {
    const char* name;
    std::function<void(SceneObject* other)> act;
    int framesAfter;  // frames until the exit has surely come
};
class ExitTable : public TriggerPairs, public ::testing::WithParamInterface<Ending> {};
}  // namespace

// Whatever takes a collider out of the simulation ends its pairs with an exit, and nothing follows.
TEST_P(ExitTable, EndsThePairWithOneExit) {
    Place("zone", {0, 0}, Mount::Bare, true);
    SceneObject* visitor = Place("visitor", {0, 0}, Mount::Dynamic, false);
    Step(3);
    ASSERT_EQ(Count("zone:TriggerEnter:visitor"), 1);
    GetParam().act(visitor);
    Step(GetParam().framesAfter);
    // Keeps only what the zone heard, since a line of the visitor's own after the zone's exit
    // would upset the check for the last position. Without an exit, exitAt equals log.size() and
    // the assertion ends the test before log.back() is read.
    log.erase(
        std::remove_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("zone:", 0) != 0; }),
        log.end());
    const size_t exitAt = std::find(log.begin(), log.end(), "zone:TriggerExit:visitor") - log.begin();
    ASSERT_LT(exitAt, log.size()) << "no exit";
    EXPECT_EQ(Count("zone:TriggerExit:visitor"), 1);
    EXPECT_EQ(exitAt, log.size() - 1) << "nothing may follow the exit";
    Step(3);
    EXPECT_EQ(log.back(), "zone:TriggerExit:visitor");
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ExitTable,
    ::testing::Values(Ending{"DisableCollider",
                             [](SceneObject* o) { o->GetComponent<Collider2D>()->setEnabled(false); }, 0},
                      Ending{"DeactivateObject", [](SceneObject* o) { o->SetActive(false); }, 0},
                      Ending{"DestroyAtEndOfFrame", [](SceneObject* o) { Destroy(o); }, 1},
                      Ending{"DestroyImmediate", [](SceneObject* o) { DestroyImmediate(o); }, 0},
                      Ending{"DestroyCollider",
                             [](SceneObject* o) { DestroyImmediate(o->GetComponent<Collider2D>()); }, 0},
                      Ending{"StopSimulating",
                             [](SceneObject* o) { o->GetComponent<RigidBody2D>()->setSimulated(false); }, 1},
                      Ending{"DeactivateParent",
                             [](SceneObject* o) {
                                 SceneObject* holder = SceneObject::Create("holder");
                                 o->transform().SetParent(&holder->transform());
                                 holder->SetActive(false);
                             },
                             0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerPairs, ExitWhenDisabledReachesTheCollidersOwnScriptsToo) {
    Place("zone", {0, 0}, Mount::Bare, true);
    SceneObject* visitor = Place("visitor", {0, 0}, Mount::Dynamic, false);
    Step(1);
    // No step follows before the counts: the exit has to be delivered inside setEnabled, and to
    // both sides.
    visitor->GetComponent<Collider2D>()->setEnabled(false);
    EXPECT_EQ(Count("visitor:TriggerExit:zone"), 1);
    EXPECT_EQ(Count("zone:TriggerExit:visitor"), 1);
    visitor->GetComponent<Collider2D>()->setEnabled(true);
    Step(1);
    EXPECT_EQ(Count("zone:TriggerEnter:visitor"), 2) << "enabled again, it enters again";
}

// ---- handlers that change the scene -------------------------------------------------------------

TEST_F(TriggerPairs, HandlerDestroysTheOtherObject) {
    SceneObject* zone = Place("zone", {0, 0}, Mount::Bare, true);
    SceneObject* visitor = Place("visitor", {0, 0}, Mount::Dynamic, false);
    // The raw pointer dangles once the object is destroyed, so the check after the steps goes
    // through a Ref, which then turns false.
    Ref<SceneObject> visitorRef(visitor);
    zone->GetComponent<ContactLog>()->onTrigger = [](const char* hook, Collider2D& other) {
        if (std::string(hook) == "TriggerEnter") Destroy(&other.gameObject());
    };
    Step(3);
    EXPECT_FALSE(visitorRef);
    EXPECT_EQ(Count("zone:TriggerEnter:visitor"), 1);
    EXPECT_EQ(Count("zone:TriggerExit:visitor"), 1);
    EXPECT_EQ(Count("zone:TriggerStay:visitor"), 0);
}

TEST_F(TriggerPairs, HandlerDestroysTheOtherObjectAtOnce) {
    SceneObject* zone = Place("zone", {0, 0}, Mount::Bare, true);
    Place("visitor", {0, 0}, Mount::Dynamic, false);
    Place("second", {0.2f, 0}, Mount::Dynamic, false);
    // The zone hears its enter first and destroys the visitor inside that call, while the
    // visitor's own enter is still pending and must be dropped. The second box gets one enter and
    // two stays from the three steps.
    zone->GetComponent<ContactLog>()->onTrigger = [](const char* hook, Collider2D& other) {
        if (std::string(hook) == "TriggerEnter" && other.name() == "visitor")
            DestroyImmediate(&other.gameObject());
    };
    Step(3);
    EXPECT_EQ(Count("zone:TriggerExit:visitor"), 1);
    EXPECT_EQ(Count("visitor:TriggerEnter:zone"), 0) << "it was already on its way out when its turn came";
    EXPECT_EQ(Count("zone:TriggerStay:second"), 2) << "the other pairs go on";
}

TEST_F(TriggerPairs, HandlerDeactivatesItsOwnObject) {
    SceneObject* zone = Place("zone", {0, 0}, Mount::Bare, true);
    Place("visitor", {0, 0}, Mount::Dynamic, false);
    zone->GetComponent<ContactLog>()->onTrigger = [zone](const char* hook, Collider2D&) {
        if (std::string(hook) == "TriggerEnter") zone->SetActive(false);
    };
    Step(3);
    // The visitor hears the enter before the exit, although the zone left while hearing its own.
    EXPECT_EQ(log, (std::vector<std::string>{"zone:TriggerEnter:visitor", "visitor:TriggerEnter:zone",
                                             "visitor:TriggerExit:zone"}))
        << "an inactive object hears nothing";
    // The handler is still installed, so the zone switches itself off again during this enter; the
    // visitor must hear its own all the same.
    zone->SetActive(true);
    Step(1);
    EXPECT_EQ(Count("visitor:TriggerEnter:zone"), 2) << "active again, the zone meets the visitor again";
}

TEST_F(TriggerPairs, HandlerChangesTheOtherBodyType) {
    SceneObject* zone = Place("zone", {0, 0}, Mount::Bare, true);
    SceneObject* visitor = Place("visitor", {0, 0}, Mount::Dynamic, false);
    zone->GetComponent<ContactLog>()->onTrigger = [](const char* hook, Collider2D& other) {
        if (std::string(hook) == "TriggerEnter")
            other.attachedRigidbody()->setBodyType(RigidbodyType2D::Kinematic);
    };
    // One enter and three stays with no exit between: the pair has to survive the change to a body
    // type for which Box2D makes no contact with a static one.
    Step(4);
    EXPECT_EQ(visitor->GetComponent<RigidBody2D>()->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(Count("zone:TriggerEnter:visitor"), 1);
    EXPECT_EQ(Count("zone:TriggerStay:visitor"), 3) << "a kinematic body still meets a bare static trigger";
    EXPECT_EQ(Count("zone:TriggerExit:visitor"), 0);
}

TEST_F(TriggerPairs, HandlerMovesTheOtherAway) {
    SceneObject* zone = Place("zone", {0, 0}, Mount::Bare, true);
    SceneObject* visitor = Place("visitor", {0, 0}, Mount::Dynamic, false);
    zone->GetComponent<ContactLog>()->onTrigger = [](const char* hook, Collider2D& other) {
        if (std::string(hook) == "TriggerEnter") other.transform().setPosition({10, 0, 0});
    };
    // The enter is completed for both sides before the exits, and no stay lies between, because
    // the boxes are 10 units apart by the next step. The position check shows that stepping does
    // not put the body back.
    Step(3);
    EXPECT_NEAR(visitor->transform().position().x, 10, 1e-4);
    EXPECT_EQ(log, (std::vector<std::string>{"zone:TriggerEnter:visitor", "visitor:TriggerEnter:zone",
                                             "zone:TriggerExit:visitor", "visitor:TriggerExit:zone"}));
}

TEST_F(TriggerPairs, HandlerDisablesAndReenablesACollider) {
    SceneObject* zone = Place("zone", {0, 0}, Mount::Bare, true);
    Place("visitor", {0, 0}, Mount::Dynamic, false);
    int toggles = 0;
    zone->GetComponent<ContactLog>()->onTrigger = [&](const char* hook, Collider2D& other) {
        // toggles++ runs only on a stay, and only the first one reads 0 and goes on. Toggling on
        // every stay could add further exits and enters and break the counts below.
        if (std::string(hook) != "TriggerStay" || toggles++) return;
        other.setEnabled(false);
        other.setEnabled(true);
    };
    Step(4);
    EXPECT_EQ(Count("zone:TriggerEnter:visitor"), 2);
    EXPECT_EQ(Count("zone:TriggerExit:visitor"), 1);
}

TEST_F(TriggerPairs, BodyObjectHearsTheContactsOfItsChildColliders) {
    SceneObject* zone = Place("zone", {0, 0}, Mount::Bare, true);
    SceneObject* player = Make("player", {0, 3});
    Body(player);
    Listen(player);
    // The foot has no body of its own and belongs to the player's. With the player at y = 0.5 it
    // spans 0.25 to 0.75 and reaches into the zone, whose top is at 0.5. The zone is told of the
    // foot, not of the player.
    SceneObject* foot = Make("foot", {0, 3}, player);
    Box(foot, {0.5f, 0.5f}, true);
    Listen(foot);
    Step(1);
    EXPECT_TRUE(log.empty());
    player->transform().setPosition({0, 0.5f, 0});
    Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"zone:TriggerEnter:foot", "foot:TriggerEnter:zone",
                                             "player:TriggerEnter:zone"}));
    (void)zone;
}

TEST_F(TriggerPairs, CollidersOfOneBodyNeverPair) {
    SceneObject* body = Place("body", {0, 0}, Mount::Dynamic, false);
    SceneObject* sensor = Make("sensor", {0, 0}, body);
    // Encloses the parent's one-unit box, so the two overlap on every step and only the shared
    // body keeps them from pairing.
    Box(sensor, {2, 2}, true);
    Listen(sensor);
    Step(3);
    EXPECT_TRUE(log.empty());
}
