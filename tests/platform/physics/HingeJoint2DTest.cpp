#include <cmath>
#include <functional>

#include "PhysicsFixture.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/object/World.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/scene/DataFile.h"

using namespace dino;
using namespace dino::test;

namespace {

float Distance(Vector2 a, Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A rod 2 long lying level, its left end hinged to the world (or to `holder`) at the origin: its
// centre is 1 right of the pin. (A rod, not a point-like bob: Box2D's solver converges poorly when
// nearly all of the inertia about the pin comes from the lever arm.)
class Hinges : public PhysicsTest {
  protected:
    HingeJoint2D* Pendulum(SceneObject* holder = nullptr) {
        bob = Make("bob", {1, 0});
        body = Body(bob);
        body->setAngularDrag(0);
        Box(bob, {2, 0.2f});
        joint = bob->AddComponent<HingeJoint2D>();
        joint->setAnchor({-1, 0});
        if (holder) joint->setConnectedBody(holder->GetComponent<RigidBody2D>());
        return joint;
    }
    SceneObject* Holder(RigidbodyType2D type = RigidbodyType2D::Kinematic) {
        SceneObject* h = Make("holder", {0, 0});
        Body(h, type)->setGravityScale(0);
        Box(h, {0.2f, 0.2f}, true);
        return h;
    }

  public:  // the removal cases reach in
    Vector2 At() const { return body->position(); }
    // Sets the bob turning about the pin at the origin (its centre moving with it, as the pin demands).
    void Flick(float degreesPerSecond) {
        const float w = degreesPerSecond * Mathf::Deg2Rad;
        body->setVelocity({-w * At().y, w * At().x});
        body->setAngularVelocity(degreesPerSecond);
    }
    // The lowest joint angle over `seconds`.
    float Lowest(float seconds) {
        float lowest = 0;
        for (int i = 0; i < seconds / 0.02f; ++i) {
            Step();
            lowest = std::min(lowest, joint->jointAngle());
        }
        return lowest;
    }

    SceneObject* bob = nullptr;
    RigidBody2D* body = nullptr;
    HingeJoint2D* joint = nullptr;
};

}  // namespace

// Let go level with its pin, the bob swings down on a circle about it, to the far side and back.
TEST_F(Hinges, PendulumSwingsAboutItsAnchor) {
    Pendulum();
    Step();
    ASSERT_TRUE(joint->isJoined());
    float lowestY = 0, leftmost = 1;
    for (int i = 0; i < 100; ++i) {
        Step();
        ASSERT_NEAR(Distance(At(), {0, 0}), 1, 0.01f) << "step " << i;
        lowestY = std::min(lowestY, At().y);
        leftmost = std::min(leftmost, At().x);
    }
    EXPECT_NEAR(lowestY, -1, 0.01f) << "straight under the pin";
    EXPECT_LT(leftmost, -0.9f) << "and up the other side";
    EXPECT_NEAR(joint->jointAngle(), body->rotation(), 1e-3f) << "the turn from the first pose";
    EXPECT_NEAR(joint->worldAnchor().x, 0, 0.01f);
}

// Hung from a body that carries it away, the pin goes along.
TEST_F(Hinges, AConnectedBodyCarriesThePin) {
    SceneObject* holder = Holder();
    Pendulum(holder);
    holder->GetComponent<RigidBody2D>()->setVelocity({2, 0});
    Step(50);
    EXPECT_NEAR(holder->transform().position().x, 2, 0.05f);
    EXPECT_NEAR(Distance(At(), {2, 0}), 1, 0.02f);
    EXPECT_NEAR(joint->worldAnchor().x, 2, 0.05f);
}

struct LimitCase {
    bool limited;
    float lower, upper;
    // The lowest angle reached within 3 s, from level (gravity turns it clockwise); free, nearly the
    // far side (the solver loses a little).
    float lowest;
};

class HingeLimits : public Hinges, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(HingeLimits, TheTurnStaysWithinTheLimits) {
    const LimitCase c = GetParam();
    Pendulum();
    joint->setLimits(c.lower, c.upper);
    joint->setUseLimits(c.limited);
    EXPECT_NEAR(Lowest(3), c.lowest, 3);
    EXPECT_GE(joint->jointAngle(), c.limited ? std::min(c.lower, c.upper) - 1.5f : -181);
}

INSTANTIATE_TEST_SUITE_P(Cases, HingeLimits,
                         ::testing::Values(LimitCase{false, 0, 0, -177}, LimitCase{true, -30, 30, -30},
                                           LimitCase{true, -60, 10, -60},
                                           LimitCase{true, 30, -60, -60}),  // swapped, with a warning
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Limits written while joined take effect at the next step.
TEST_F(Hinges, LimitsSetWhileJoinedHold) {
    Pendulum();
    Step();
    joint->setLimits(-20, 20);
    joint->setUseLimits(true);
    EXPECT_NEAR(Lowest(2), -20, 1.5f);
}

// Gravity off, the bob is flicked round: a spring of 1 Hz swings it back through the rest angle half
// a period later and, damped, settles it there; without one it goes on turning.
TEST_F(Hinges, SpringBringsItBackToTheRestAngle) {
    physics->setGravity({0, 0});
    Pendulum();
    joint->setSpring(1, 0);
    joint->setUseSpring(true);
    Step();
    Flick(180);
    float crossedAt = -1, widest = 0;
    for (int i = 1; i <= 50 && crossedAt < 0; ++i) {
        const float before = joint->jointAngle();
        Step();
        widest = std::max(widest, joint->jointAngle());
        if (before > 0 && joint->jointAngle() <= 0) crossedAt = i * 0.02f;
    }
    EXPECT_GT(widest, 20);
    EXPECT_NEAR(crossedAt, 0.5f, 0.05f) << "half a period of 1 Hz";
    EXPECT_NEAR(Distance(At(), {0, 0}), 1, 0.01f) << "still on its pin";

    joint->setSpring(1, 1);  // critically damped from now on
    Step(150);
    EXPECT_NEAR(joint->jointAngle(), 0, 1);
    EXPECT_NEAR(joint->jointSpeed(), 0, 2);

    joint->setUseSpring(false);
    Step();
    Flick(180);
    Step(100);
    EXPECT_GT(joint->jointAngle(), 300) << "no spring: a free turn";
}

// A motor turns it at its speed; at speed 0 it is a brake, holding the bob up as strongly as its
// torque allows.
TEST_F(Hinges, MotorDrivesTheTurn) {
    physics->setGravity({0, 0});
    Pendulum();
    joint->setMotor(90, 1000);
    joint->setUseMotor(true);
    Step(51);
    EXPECT_NEAR(joint->jointAngle(), 90, 3);
    physics->setGravity({0, -9.81f});
    joint->setMotor(0, 1000);
    Step(50);
    const float held = joint->jointAngle();
    EXPECT_NEAR(held, 90, 3) << "braked above the pin";
    joint->setMotor(0, 0.01f);
    Step(100);
    EXPECT_GT(std::fabs(joint->jointAngle() - held), 20) << "too weak to hold it up";
}

// What takes a body away takes the joint; the bodies left over move freely, and what comes back is
// held at the same pin with the same limits.
struct Removal {
    const char* what;
    std::function<void(Hinges&, SceneObject* holder)> remove;
    std::function<void(Hinges&, SceneObject* holder)> restore;  // empty: gone for good
};

class HingeRemoval : public Hinges, public ::testing::WithParamInterface<Removal> {};

TEST_P(HingeRemoval, EitherBodyGoingRemovesTheJoint) {
    SceneObject* holder = Holder(RigidbodyType2D::Static);
    Pendulum(holder);
    joint->setLimits(-45, 45);
    joint->setUseLimits(true);
    Step(10);
    ASSERT_TRUE(joint->isJoined());
    GetParam().remove(*this, holder);
    Step(2);
    EXPECT_FALSE(joint && joint->isJoined());
    if (body && body->isActiveAndEnabled()) {
        const float y = At().y;
        Step(25);
        EXPECT_LT(At().y, y - 0.5f) << "falls free";
        EXPECT_GT(Distance(At(), {0, 0}), 1.2f);
    }
    if (!GetParam().restore) {
        Step(25);
        EXPECT_FALSE(joint && joint->isJoined()) << "never pinned to the world instead";
        return;
    }
    body->setVelocity({0, 0});
    body->setAngularVelocity(0);
    body->transform().setPosition({1, 0, 0});
    body->transform().setRotation(Quaternion::AngleZ(0));
    GetParam().restore(*this, holder);
    Step(100);
    EXPECT_TRUE(joint->isJoined());
    EXPECT_NEAR(Distance(At(), {0, 0}), 1, 0.01f) << "the same pin";
    EXPECT_NEAR(joint->jointAngle(), -45, 1.5f) << "the same limits";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HingeRemoval,
    ::testing::Values(Removal{"ConnectedDestroyed", [](Hinges&, SceneObject* h) { Destroy(h); }, {}},
                      Removal{"ConnectedBodyDestroyed",
                              [](Hinges&, SceneObject* h) { Destroy(h->GetComponent<RigidBody2D>()); },
                              {}},
                      Removal{"OwnBodyDestroyed",
                              [](Hinges& t, SceneObject*) {
                                  Destroy(t.body);
                                  t.body = nullptr;
                              },
                              {}},
                      Removal{"OwnObjectDestroyed",
                              [](Hinges& t, SceneObject*) {
                                  Destroy(t.bob);
                                  t.body = nullptr;
                                  t.joint = nullptr;
                              },
                              {}},
                      Removal{
                          "ConnectedDisabled",
                          [](Hinges&, SceneObject* h) { h->GetComponent<RigidBody2D>()->setEnabled(false); },
                          [](Hinges&, SceneObject* h) { h->GetComponent<RigidBody2D>()->setEnabled(true); }},
                      Removal{"OwnDeactivated", [](Hinges& t, SceneObject*) { t.bob->SetActive(false); },
                              [](Hinges& t, SceneObject*) { t.bob->SetActive(true); }},
                      Removal{"JointDisabled", [](Hinges& t, SceneObject*) { t.joint->setEnabled(false); },
                              [](Hinges& t, SceneObject*) { t.joint->setEnabled(true); }}),
    [](const auto& info) { return std::string(info.param.what); });

// A joint on an object without a body says so and waits; one given a body later joins.
TEST_F(Hinges, AJointWithoutABodyIsNamedAndWaits) {
    SceneObject* o = Make("lonely", {0, 0});
    auto* j = o->AddComponent<HingeJoint2D>();
    std::vector<std::string> warnings;
    const int id = Log::AddListener([&](const LogEntry& e) { warnings.push_back(e.message); });
    Step(3);
    Log::RemoveListener(id);
    ASSERT_EQ(warnings.size(), 1u) << "once";
    EXPECT_NE(warnings[0].find("HingeJoint2D on lonely"), std::string::npos) << warnings[0];
    Body(o);
    Step();
    EXPECT_TRUE(j->isJoined());
}

// The scene's names for the fields; the connected body is a reference into the same file.
TEST_F(Hinges, DataFileFieldsBuildTheJoint) {
    std::unique_ptr<SceneObject> tree;
    std::vector<std::string> errors;
    ASSERT_TRUE(DataFile::ReadTemplate(R"({
        "name": "rig",
        "children": [
            {"id": "post", "name": "post", "components": [{"type": "RigidBody2D", "bodyType": "Static"}]},
            {"name": "arm", "position": [0, -1, 0], "components": [
                {"type": "RigidBody2D", "angularDrag": 0},
                {"type": "BoxCollider2D", "size": [0.2, 2]},
                {"type": "HingeJoint2D", "connectedBody": "#post", "anchor": [0, 1], "enableCollision": false,
                 "useLimits": true, "lowerAngle": -10, "upperAngle": 15, "useMotor": true, "motorSpeed": 60,
                 "maxMotorTorque": 500, "useSpring": false, "springFrequency": 2, "springDampingRatio": 0.3}
            ]}
        ]
    })",
                                       "rig.json", tree, errors))
        << DataFile::Summary(errors);
    SceneObject* rig = World::current->Place(std::move(tree));
    auto* j = rig->FindChild("arm")->GetComponent<HingeJoint2D>();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->connectedBody(), rig->FindChild("post")->GetComponent<RigidBody2D>());
    EXPECT_EQ(j->anchor(), (Vector2{0, 1}));
    EXPECT_EQ(j->springFrequency(), 2);
    EXPECT_EQ(j->springDampingRatio(), 0.3f);
    Step(100);
    EXPECT_NEAR(j->jointAngle(), 15, 1) << "the motor against the upper limit";
    EXPECT_NEAR(j->worldAnchor().y, 0, 0.01f);
}
