/*
 * Checks how a RigidBody2D moves and how its settings change that. Most tests build a body with
 * Free, set it up, step the engine and compare the result with the value worked out by hand for
 * 0.02 s steps. Impulses, setters and type changes are often read back without a step, because
 * they act at once; plain forces and fields written by reflection need one. Gravity is on by
 * default, so tests that must exclude it set it to zero.
 */
#include "PhysicsFixture.h"
#include "platform/reflect/Registry.h"

using namespace dino;
using namespace dino::test;

namespace {
class Bodies : public PhysicsTest {
  protected:
    // A free body with a collider of the given size, gravity off unless a test turns it on.
    RigidBody2D* Free(Vector2 size = {1, 1}, Vector2 pos = {0, 0}) {
        SceneObject* o = Make("free", pos);
        RigidBody2D* b = Body(o);
        // Without this, spin would decay and the tests that expect an exact angle would drift.
        b->setAngularDrag(0);
        Box(o, size);
        return b;
    }
};
}  // namespace

TEST_F(Bodies, GravityDefaultsToEarthsAndIsSettable) {
    EXPECT_EQ(physics->gravity(), (Vector2{0, -9.81f}));
    RigidBody2D* b = Free();
    Step(50);
    // Fifty steps are one second, so the speed equals g.
    EXPECT_NEAR(b->velocity().y, -9.81f, 0.01f);
    // Velocity is updated before position, so n steps cover g * dt * dt * n * (n + 1) / 2. For n =
    // 50 that is 9.81 * 0.0004 * 1275 = 5.003, which is the factor 1.02 over the exact 4.905.
    EXPECT_NEAR(b->transform().position().y, -0.5f * 9.81f * 1.02f, 0.1f);  // semi-implicit Euler
    physics->setGravity({0, 0});
    const Vector2 v = b->velocity();
    Step(10);
    EXPECT_NEAR(b->velocity().y, v.y, 1e-4f);
}

TEST_F(Bodies, GravityScaleWeighsEachBody) {
    RigidBody2D* light = Free({1, 1}, {0, 0});
    // Five units apart, the two boxes cannot touch and disturb each other.
    RigidBody2D* floating = Free({1, 1}, {5, 0});
    floating->setGravityScale(0);
    light->setGravityScale(0.5f);
    Step(50);
    EXPECT_NEAR(light->velocity().y, -9.81f * 0.5f, 0.01f);
    EXPECT_EQ(floating->velocity().y, 0);
    EXPECT_EQ(floating->transform().position().y, 0);
}

// The mass is the component's, not the collider's area: a 10 x 10 box weighs 1 until told otherwise.
TEST_F(Bodies, MassDefaultsToOneWhateverTheColliders) {
    physics->setGravity({0, 0});
    RigidBody2D* b = Free({10, 10});
    EXPECT_EQ(b->mass(), 1);
    b->AddForce({2, 0}, ForceMode2D::Impulse);
    // An impulse changes the velocity by impulse / mass at once, with no step: 2 / 1 = 2. Mass
    // taken from the area of 100 would give 0.02.
    EXPECT_NEAR(b->velocity().x, 2, 1e-5);
    // A collider on a child object joins the body of its parent, which is why it could have added
    // mass.
    Box(Make("extra", {0, 3}, &b->gameObject()), {4, 4});
    b->setVelocity({0, 0});
    b->AddForce({1, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(b->velocity().x, 1, 1e-5) << "another collider does not add mass";
    b->setMass(4);
    b->AddForce({2, 0}, ForceMode2D::Impulse);
    // The velocity was not reset, so this is 1 + 2 / 4.
    EXPECT_NEAR(b->velocity().x, 1.5f, 1e-5);
}

TEST_F(Bodies, ForceActsOverOneStep) {
    physics->setGravity({0, 0});
    RigidBody2D* b = Free();
    b->setMass(2);
    // The default mode is a continuous force: 100 / 2 * 0.02 adds 1 in one step. It is dropped
    // afterwards, so the second step adds nothing.
    b->AddForce({100, 0});
    Step(1);
    EXPECT_NEAR(b->velocity().x, 100 / 2.f * 0.02f, 1e-5);
    Step(1);
    EXPECT_NEAR(b->velocity().x, 1, 1e-5) << "a force lasts one step";
}

TEST_F(Bodies, TorqueAndAngularVelocityInDegrees) {
    physics->setGravity({0, 0});
    RigidBody2D* b = Free();
    b->setAngularVelocity(90);
    Step(50);
    EXPECT_NEAR(b->rotation(), 90, 0.01f);
    EXPECT_NEAR(b->transform().eulerAngles().z, 90, 0.01f);
    // Stopping the spin first makes the sign below come from the torque alone.
    b->setAngularVelocity(0);
    b->AddTorque(1, ForceMode2D::Impulse);
    EXPECT_GT(b->angularVelocity(), 0) << "counter-clockwise";
}

TEST_F(Bodies, DragSlowsTheBody) {
    physics->setGravity({0, 0});
    RigidBody2D* b = Free();
    b->setDrag(1);
    b->setVelocity({10, 0});
    Step(1);
    // Drag divides the velocity by 1 + drag * dt, giving 9.804, rather than multiplying it by 1 -
    // drag * dt, which would give 9.8.
    EXPECT_NEAR(b->velocity().x, 10 / (1 + 0.02f), 1e-4);
}

namespace {
// One set of constraints and, for x, y and the angle, whether each must stay at its starting
// value.
struct Freeze {
    RigidbodyConstraints2D constraints;
    bool xFixed, yFixed, angleFixed;
};
class FrozenAxes : public Bodies, public ::testing::WithParamInterface<Freeze> {};
}  // namespace

TEST_P(FrozenAxes, KeepTheirValueThroughSteps) {
    RigidBody2D* b = Free({1, 1}, {1, 2});
    b->setConstraints(GetParam().constraints);
    // Every axis has a reason to move unless frozen: x from this velocity, y from gravity, and the
    // angle from the spin, which would reach 45 degrees in 25 steps.
    b->setVelocity({3, 0});
    b->setAngularVelocity(90);
    Step(25);
    const Vector3 p = b->transform().position();
    // Exact comparison is intended: a frozen axis may not creep even by rounding, and a free one
    // must have left its start.
    EXPECT_EQ(p.x == 1, GetParam().xFixed) << p.x;
    EXPECT_EQ(p.y == 2, GetParam().yFixed) << p.y;
    EXPECT_EQ(b->rotation() == 0, GetParam().angleFixed) << b->rotation();
    if (GetParam().xFixed) {
        EXPECT_EQ(b->velocity().x, 0);
    }
    if (GetParam().yFixed) {
        EXPECT_EQ(b->velocity().y, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Constraints, FrozenAxes,
    ::testing::Values(Freeze{RigidbodyConstraints2D::None, false, false, false},
                      Freeze{RigidbodyConstraints2D::FreezePositionX, true, false, false},
                      Freeze{RigidbodyConstraints2D::FreezePositionY, false, true, false},
                      Freeze{RigidbodyConstraints2D::FreezeRotation, false, false, true},
                      Freeze{RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation,
                             true, false, true},
                      Freeze{RigidbodyConstraints2D::FreezeAll, true, true, true}));

TEST_F(Bodies, FrozenBodyIsReleasedByClearingItsConstraints) {
    RigidBody2D* apple = Free({0.5f, 0.5f}, {0, 3});
    apple->setConstraints(RigidbodyConstraints2D::FreezeAll);
    Step(20);
    EXPECT_EQ(apple->transform().position().y, 3);
    apple->setConstraints(RigidbodyConstraints2D::None);
    // Twenty steps of free fall cover about 0.82, so the apple should be near 2.18.
    Step(20);
    EXPECT_LT(apple->transform().position().y, 2.5f);
}

TEST_F(Bodies, KinematicMovesByItsVelocityOnly) {
    RigidBody2D* b = Free();
    b->setBodyType(RigidbodyType2D::Kinematic);
    b->setVelocity({2, 0});
    Step(50);
    EXPECT_NEAR(b->transform().position().x, 2, 1e-4);
    EXPECT_EQ(b->transform().position().y, 0) << "no gravity on kinematic bodies";
}

TEST_F(Bodies, MovePositionArrivesExactlyAndPushes) {
    physics->setGravity({0, 0});
    RigidBody2D* paddle = Free({1, 1}, {0, 0});
    paddle->setBodyType(RigidbodyType2D::Kinematic);
    // The paddle's right edge is at 0.5 and the ball's left edge at 0.55, so the move of 0.5 must
    // run into the ball.
    RigidBody2D* ball = Free({1, 1}, {1.05f, 0});
    paddle->MovePosition({0.5f, 0});
    paddle->MoveRotation(30);
    Step(1);
    // The target is reached in a single step and exactly, not approached.
    EXPECT_EQ(paddle->position(), (Vector2{0.5f, 0}));
    EXPECT_NEAR(paddle->rotation(), 30, 1e-4);
    EXPECT_EQ(paddle->velocity(), (Vector2{0, 0})) << "the move lasts one step";
    EXPECT_NEAR(paddle->transform().position().x, 0.5f, 1e-6);
    // The ball gets one more step to react before its velocity is checked.
    Step(1);
    EXPECT_GT(ball->velocity().x, 0) << "the ball was pushed";
}

TEST_F(Bodies, BodyTypeChangesTakeEffectAtOnce) {
    RigidBody2D* b = Free();
    b->setBodyType(RigidbodyType2D::Static);
    Step(10);
    EXPECT_EQ(b->transform().position().y, 0);
    // From static straight to kinematic: one step at speed 1 moves it 0.02.
    b->setIsKinematic(true);
    b->setVelocity({0, 1});
    Step(1);
    EXPECT_NEAR(b->transform().position().y, 0.02f, 1e-5) << "kinematic: moves, does not fall";
    b->setBodyType(RigidbodyType2D::Dynamic);
    EXPECT_NEAR(b->velocity().y, 1, 1e-5) << "a kinematic body made dynamic keeps its velocity";
    b->AddForce({0, 5}, ForceMode2D::Impulse);
    // The impulse adds 5 / 1 to the velocity of 1 that was kept.
    EXPECT_NEAR(b->velocity().y, 6, 1e-5) << "dynamic again, with its own mass";
}

TEST_F(Bodies, NotSimulatedBodyNeitherFallsNorTouches) {
    SceneObject* floor = Make("floor", {0, -1});
    Box(floor, {10, 1});
    Listen(floor);
    // The body's bottom, at -0.5, is level with the floor's top, so a simulated body would touch
    // at once; the empty log below therefore shows that this one does not.
    RigidBody2D* b = Free({1, 1}, {0, 0});
    b->setSimulated(false);
    Step(25);
    EXPECT_EQ(b->transform().position().y, 0);
    EXPECT_TRUE(log.empty());
    b->setSimulated(true);
    Step(5);
    EXPECT_EQ(Count("floor:CollisionEnter:free"), 1);
}

TEST_F(Bodies, CentreOfMassDefaultsToTheCentroidAndCanBeSet) {
    physics->setGravity({0, 0});
    SceneObject* o = Make("lever", {1, 1});
    RigidBody2D* b = Body(o);
    BoxCollider2D* box = Box(o, {2, 1});
    box->setOffset({1, 0});
    // The centre of mass is in the body's own coordinates: the box's offset of 1, not the world x
    // of 2.
    EXPECT_NEAR(b->centerOfMass().x, 1, 1e-5);
    b->setCenterOfMass({0, -0.5f});
    EXPECT_NEAR(b->centerOfMass().y, -0.5f, 1e-5);
    EXPECT_NEAR(b->worldCenterOfMass().x, 1, 1e-5);
    // The object's (1, 1) plus the local (0, -0.5) gives (1, 0.5).
    EXPECT_NEAR(b->worldCenterOfMass().y, 0.5f, 1e-5);
    b->AddForce({1, 0}, ForceMode2D::Impulse);
    EXPECT_EQ(b->angularVelocity(), 0) << "a push through the centre of mass does not turn";
}

TEST_F(Bodies, TeleportOfTheObjectMovesAndWakesTheBody) {
    SceneObject* floor = Make("floor", {0, -1});
    Box(floor, {10, 1});
    RigidBody2D* b = Free({1, 1}, {0, 0});
    // The body starts resting on the floor, so 2 s is long enough for it to fall asleep.
    Step(100);
    ASSERT_FALSE(b->IsAwake());
    b->transform().setPosition({3, 4, 0});
    Step(1);
    EXPECT_TRUE(b->IsAwake());
    EXPECT_NEAR(b->position().x, 3, 1e-5);
    // Below 4 after one step: the body has not only moved but is falling again.
    EXPECT_LT(b->position().y, 4);
}

TEST_F(Bodies, FieldsWrittenByReflectionApplyAtTheNextStep) {
    RigidBody2D* b = Free();
    std::string error;
    ASSERT_TRUE(SetFieldJson(*b, "gravityScale", "0", &error)) << error;
    // The value is JSON text, so a string carries its own quotes inside the C++ literal.
    ASSERT_TRUE(SetFieldJson(*b, "bodyType", "\"Kinematic\"", &error)) << error;
    ASSERT_TRUE(SetFieldJson(*b, "constraints", "\"FreezeRotation\"", &error)) << error;
    ASSERT_TRUE(SetFieldJson(*b, "mass", "3", &error)) << error;
    // The written fields reach the physics body in this step.
    Step(1);
    EXPECT_EQ(b->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_TRUE(b->freezeRotation());
    b->setBodyType(RigidbodyType2D::Dynamic);
    b->AddForce({3, 0}, ForceMode2D::Impulse);
    // Mass 3 has arrived: 3 / 3 = 1.
    EXPECT_NEAR(b->velocity().x, 1, 1e-5);
    Step(5);
    EXPECT_EQ(b->velocity().y, 0) << "gravity scale 0";
    // An enumeration may also be written as its number; 3 is both position axes together.
    ASSERT_TRUE(SetFieldJson(*b, "constraints", "3", &error)) << error;
    Step(1);
    EXPECT_EQ(b->constraints(), RigidbodyConstraints2D::FreezePosition);
}
