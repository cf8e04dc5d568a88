/*
 * Drops a crate onto a floor and checks which contact hooks fire, on which side and with what
 * data. Tests step the engine, then read what the listeners recorded: the fixture's text log and
 * the Collision2D copies kept by each ContactLog. Several let the crate land or fall asleep first
 * and then disturb the scene, so they clear the log in between where the landing's entries would
 * blur the count.
 */
#include "PhysicsFixture.h"

using namespace dino;
using namespace dino::test;

namespace {
class Collisions : public PhysicsTest {
  protected:
    // A crate dropped from 1 unit above a wide floor.
    Collisions() {
        // The floor's top is at -1 + 0.5 = -0.5 and the crate's bottom at 1 - 0.5 = 0.5, so the
        // crate comes to rest with its centre near y = 0.
        floor = Make("floor", {0, -1});
        Box(floor, {10, 1});
        Listen(floor);
        crate = Make("crate", {0, 1});
        crateBody = Body(crate);
        Box(crate);
        crateLog = Listen(crate);
    }
    SceneObject* floor;
    SceneObject* crate;
    RigidBody2D* crateBody;
    ContactLog* crateLog;
};
}  // namespace

TEST_F(Collisions, LandingReportsEnterThenStayEveryStep) {
    // The fall takes about sqrt(2 / 9.81) = 0.45 s, or 23 steps of 0.02 s; the other 17 or so are
    // spent resting and produce the stays counted below.
    Step(40);
    // This must be fatal: front() on an empty vector is undefined.
    ASSERT_EQ(Count("crate:CollisionEnter:floor"), 1);
    EXPECT_EQ(Count("floor:CollisionEnter:crate"), 1);
    const Collision2D& hit = crateLog->collisions.front();
    EXPECT_EQ(hit.collider()->name(), "floor");
    EXPECT_EQ(hit.otherCollider()->name(), "crate");
    EXPECT_EQ(hit.gameObject(), floor);
    EXPECT_EQ(hit.rigidbody(), nullptr) << "the floor has no body of its own";
    ASSERT_GE(hit.contactCount(), 1);
    for (const ContactPoint2D& p : hit.contacts()) {
        EXPECT_NEAR(p.normal.y, 1, 1e-4) << "from the floor into the crate";
        EXPECT_NEAR(p.point.y, -0.5f, 0.05f);
    }
    // Dropped from one unit above contact: about sqrt(2 g h) = 4.4 units a second on impact.
    EXPECT_GT(hit.relativeVelocity().y, 2.5f) << "the floor rises towards the crate, seen from the crate";
    const int enterAt =
        static_cast<int>(std::find(log.begin(), log.end(), "crate:CollisionEnter:floor") - log.begin());
    const int stays = Count("crate:CollisionStay:floor");
    EXPECT_GT(stays, 10);
    EXPECT_EQ(Count("floor:CollisionStay:crate"), stays);
    EXPECT_LT(enterAt,
              static_cast<int>(std::find(log.begin(), log.end(), "crate:CollisionStay:floor") - log.begin()));
}

TEST_F(Collisions, FloorSideSeesTheNormalTheOtherWay) {
    ContactLog* floorLog = floor->GetComponent<ContactLog>();
    Step(40);
    ASSERT_FALSE(floorLog->collisions.empty());
    const Collision2D& hit = floorLog->collisions.front();
    EXPECT_EQ(hit.rigidbody(), crateBody);
    EXPECT_NEAR(hit.contacts().front().normal.y, -1, 1e-4);
    EXPECT_LT(hit.relativeVelocity().y, -2.5f);
}

// A body asleep on the floor keeps Box2D's contact until something wakes it; a teleport must.
TEST_F(Collisions, TeleportOfASleepingBodyUpdatesItsContacts) {
    Step(150);
    // The case only means something if the body really sleeps, hence the fatal check after 3 s.
    ASSERT_FALSE(crateBody->IsAwake());
    log.clear();
    crate->transform().setPosition({3, 5, 0});
    Step(1);
    EXPECT_EQ(Count("crate:CollisionExit:floor"), 1);
    EXPECT_EQ(Count("floor:CollisionExit:crate"), 1);
    // Falling from y = 5 to 0 takes about 1 s, or 51 steps, and x = 3 is still over the floor,
    // which reaches to 5.
    Step(100);
    EXPECT_EQ(Count("crate:CollisionEnter:floor"), 1) << "and it lands again";
    EXPECT_NEAR(crate->transform().position().x, 3, 1e-3);
}

TEST_F(Collisions, SleepingBodyTeleportedIntoATriggerEntersIt) {
    SceneObject* zone = Make("zone", {-4, 2});
    // The zone covers x from -4.5 to -3.5, clear of the falling crate, so only the teleport can
    // cause the enter.
    Box(zone, {1, 1}, true);
    Step(150);
    ASSERT_FALSE(crateBody->IsAwake());
    crate->transform().setPosition({-4, 2, 0});
    Step(1);
    EXPECT_EQ(Count("crate:TriggerEnter:zone"), 1);
}

TEST_F(Collisions, MovingTheFloorAwayWakesWhatSleptOnIt) {
    Step(150);
    ASSERT_FALSE(crateBody->IsAwake());
    floor->transform().setPosition({0, -5, 0});
    Step(1);
    EXPECT_TRUE(crateBody->IsAwake());
    // With the floor's top now at -4.5, about 0.4 s of free fall takes the crate some 0.8 down.
    Step(20);
    EXPECT_LT(crate->transform().position().y, -0.5f);
}

TEST_F(Collisions, DisablingTheFloorEndsTheCollision) {
    Step(40);
    log.clear();
    floor->GetComponent<Collider2D>()->setEnabled(false);
    // No step runs in between: disabling delivers both exits before it returns, the disabled
    // collider's side first.
    EXPECT_EQ(log, (std::vector<std::string>{"floor:CollisionExit:crate", "crate:CollisionExit:floor"}));
    EXPECT_TRUE(crateLog->collisions.back().contacts().empty()) << "exits carry no points";
}

TEST_F(Collisions, KinematicBodiesMeetNoStaticOnes) {
    crateBody->setBodyType(RigidbodyType2D::Kinematic);
    crateBody->setVelocity({0, -2});
    // One second at -2 takes the centre from 1 to -1, right inside the floor.
    Step(50);
    EXPECT_LT(crate->transform().position().y, -0.9f) << "a kinematic body passes through";
    EXPECT_EQ(Count("crate:CollisionEnter:floor"), 0);
}

// The crate stands on a wide foot below it: only the foot touches, and the crate's scripts hear it.
TEST_F(Collisions, ChildColliderContactsReachTheBodyObject) {
    SceneObject* foot = Make("foot", {0, 0.3f}, crate);
    // The foot spans y from 0.2 to 0.4, under the crate's bottom at 0.5, so it lands first and
    // keeps the crate's own box off the floor.
    Box(foot, {1, 0.2f});
    Step(60);
    EXPECT_EQ(Count("floor:CollisionEnter:foot"), 1);
    EXPECT_EQ(Count("crate:CollisionEnter:floor"), 1);
    EXPECT_EQ(Count("floor:CollisionEnter:crate"), 0);
    EXPECT_EQ(crateLog->collisions.front().otherCollider()->name(), "foot");
}
