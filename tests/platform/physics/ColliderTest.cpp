/*
 * Checks which body a collider attaches to and what shape it has in the world, mostly by asking
 * whether chosen points are covered. The tests build objects with the physics fixture's helpers,
 * change a transform, a parent, an enabled state or a field, and probe again. Changes differ in
 * when they must show: some are checked at once, others only after a physics step, so the
 * placement of the Step calls is part of what is tested. Points are picked close to an edge, so
 * that a wrong scale, offset or rotation flips the answer.
 */
#include "PhysicsFixture.h"
#include "platform/physics/Physics2D.h"
#include "platform/reflect/Registry.h"

using namespace dino;
using namespace dino::test;

namespace {
class Colliders : public PhysicsTest {
  protected:
    // With gravity off, bodies move only when a test sets a velocity. The test that needs falling
    // turns it back on itself.
    Colliders() { physics->setGravity({0, 0}); }
    bool Hit(Vector2 p) { return Physics2D::OverlapPoint(p) != nullptr; }
};
}  // namespace

TEST_F(Colliders, ChildColliderJoinsTheBodyAtItsRelativePose) {
    SceneObject* cart = Make("cart", {1, 0});
    RigidBody2D* body = Body(cart);
    SceneObject* wheel = Make("wheel", {3, 0}, cart);
    // Turned by 45 degrees, the unit square reaches half its diagonal, about 0.707, along x and y
    // instead of 0.5, while its sides now cut off the places where its corners were.
    wheel->transform().setLocalEulerAngles({0, 0, 45});
    BoxCollider2D* box = Box(wheel, {1, 1});
    EXPECT_EQ(box->attachedRigidbody(), body);
    EXPECT_TRUE(Hit({3.6f, 0})) << "a turned square reaches out along its diagonal";
    EXPECT_FALSE(Hit({3.45f, 0.45f}));
    body->setVelocity({0, 2});
    // At velocity 2 the expected way is 2 units, so 50 steps make one second and each step lasts
    // 0.02 s.
    Step(50);
    EXPECT_NEAR(wheel->transform().position().y, 2, 1e-3) << "the child moves with the body";
    EXPECT_TRUE(Hit({3.6f, 2}));
    EXPECT_FALSE(Hit({3.6f, 0}));
}

TEST_F(Colliders, ColliderJoinsTheNearestBodyUpTheHierarchy) {
    SceneObject* root = Make("root", {0, 0});
    RigidBody2D* outer = Body(root);
    SceneObject* arm = Make("arm", {0, 0}, root);
    RigidBody2D* inner = Body(arm);
    SceneObject* hand = Make("hand", {0, 0}, arm);
    BoxCollider2D* box = Box(hand);
    BoxCollider2D* rootBox = Box(root);
    EXPECT_EQ(box->attachedRigidbody(), inner);
    EXPECT_EQ(rootBox->attachedRigidbody(), outer);

    // Only enabled bodies count in the search upwards. The collider must change its body with each
    // toggle, without a step in between, and return to the inner one once that is enabled again.
    inner->setEnabled(false);
    EXPECT_EQ(box->attachedRigidbody(), outer) << "without its body it joins the next one up";
    outer->setEnabled(false);
    EXPECT_EQ(box->attachedRigidbody(), nullptr) << "and with none it stands on a static body of its own";
    EXPECT_TRUE(Hit({0, 0}));
    inner->setEnabled(true);
    EXPECT_EQ(box->attachedRigidbody(), inner);
}

TEST_F(Colliders, ReparentingMovesAColliderToAnotherBody) {
    SceneObject* a = Make("a", {0, 0});
    RigidBody2D* bodyA = Body(a);
    SceneObject* b = Make("b", {5, 0});
    RigidBody2D* bodyB = Body(b);
    SceneObject* part = Make("part", {0, 2}, a);
    BoxCollider2D* box = Box(part);
    ASSERT_EQ(box->attachedRigidbody(), bodyA);
    // The part stays at world (0,2), so relative to its new parent at (5,0) it lies at (-5,2). The
    // new attachment is asked for only after a step.
    part->transform().SetParent(&b->transform());
    Step(1);
    EXPECT_EQ(box->attachedRigidbody(), bodyB);
    EXPECT_EQ(bodyA->attachedColliders().size(), 0u);
    EXPECT_TRUE(Hit({0, 2})) << "it kept its world place";
}

TEST_F(Colliders, KeepComponentOrderOnTheirBody) {
    SceneObject* o = Make("o", {0, 0});
    RigidBody2D* body = Body(o);
    Collider2D* first = Box(o);
    Collider2D* second = o->AddComponent<CircleCollider2D>();
    Collider2D* third = o->AddComponent<PolygonCollider2D>();
    // Switching the first collider off and on would put it last in a list kept by time of
    // enabling. The expected order is that of the components instead, both on the body and in
    // point queries.
    first->setEnabled(false);
    first->setEnabled(true);
    EXPECT_EQ(body->attachedColliders(), (std::vector<Collider2D*>{first, second, third}));
    EXPECT_EQ(o->GetComponents<Collider2D>(), (std::vector<Collider2D*>{first, second, third}));
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<Collider2D*>{first, second, third}));
}

namespace {
struct Scaled {
    const char* name;
    Vector3 scale;
    Vector2 inside, outside;
};
class ScaleTable : public Colliders, public ::testing::WithParamInterface<Scaled> {};
}  // namespace

// A right triangle (0,0) (1,0) (0,1), offset by (1, 0): scale stretches it and a negative factor
// mirrors it, with the offset.
TEST_P(ScaleTable, PolygonFollowsTheLossyScale) {
    SceneObject* parent = Make("parent", {0, 0});
    // The scale goes on the parent while the collider's object keeps its own at one, so the shape
    // comes out right only if the combined scale is used.
    parent->transform().setLocalScale(GetParam().scale);
    SceneObject* o = Make("o", {0, 0}, parent);
    auto* poly = o->AddComponent<PolygonCollider2D>();
    poly->setPoints({{0, 0}, {1, 0}, {0, 1}});
    poly->setOffset({1, 0});
    EXPECT_TRUE(Hit(GetParam().inside));
    EXPECT_FALSE(Hit(GetParam().outside));
}

// Scale applies after the offset. For "Stretched" the triangle (1,0) (2,0) (1,1) becomes (2,0)
// (4,0) (2,3); at x = 2.5 its slanted side is at y = 2.25, so 2.2 is inside and 2.8 outside. Each
// mirrored case probes a point in the mirrored place and its counterpart where the shape would lie
// without the mirroring.
INSTANTIATE_TEST_SUITE_P(Scales, ScaleTable,
                         ::testing::Values(Scaled{"Unit", {1, 1, 1}, {1.2f, 0.2f}, {-1.2f, 0.2f}},
                                           Scaled{"Stretched", {2, 3, 1}, {2.5f, 2.2f}, {2.5f, 2.8f}},
                                           Scaled{"MirroredX", {-1, 1, 1}, {-1.2f, 0.2f}, {1.2f, 0.2f}},
                                           Scaled{"MirroredY", {1, -1, 1}, {1.2f, -0.2f}, {1.2f, 0.2f}},
                                           Scaled{"MirroredBoth", {-2, -2, 1}, {-2.5f, -0.5f}, {2.5f, 0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Colliders, BoxAndCircleFollowScaleToo) {
    SceneObject* o = Make("o", {0, 0});
    o->transform().setLocalScale({2, 3, 1});
    BoxCollider2D* box = Box(o);
    const Rect r = box->bounds();
    EXPECT_NEAR(r.width, 2, 1e-4);
    EXPECT_NEAR(r.height, 3, 1e-4);
    SceneObject* c = Make("c", {10, 0});
    // The sign is ignored when the factors are compared: of 1 and 4 the larger is 4, which turns
    // the default diameter of 1 into a width of 4.
    c->transform().setLocalScale({-1, 4, 1});
    auto* circle = c->AddComponent<CircleCollider2D>();
    EXPECT_NEAR(circle->bounds().width, 4, 1e-4) << "circles stay round, sized by the larger factor";
    c->transform().setLocalScale({1, 1, 1});
    Step(1);
    EXPECT_NEAR(circle->bounds().width, 1, 1e-4) << "a rescaled object rebuilds its shapes";
}

TEST_F(Colliders, ZeroScaleLeavesNoShapeAndComesBack) {
    SceneObject* o = Make("button", {0, 0});
    Box(o);
    // A zero scale flattens the box to nothing. The collider must drop its shape without failing
    // and keep enough to rebuild it when the scale returns.
    o->transform().setLocalScale({0, 0, 0});
    Step(1);
    EXPECT_FALSE(Hit({0, 0}));
    o->transform().setLocalScale({1, 1, 1});
    Step(1);
    EXPECT_TRUE(Hit({0, 0}));
}

TEST_F(Colliders, ConcaveAndLongOutlinesAreSplitIntoConvexPieces) {
    SceneObject* o = Make("ell", {0, 0});
    auto* ell = o->AddComponent<PolygonCollider2D>();
    // The outline turns inwards at (1,1). The point (2,2) lies between the two arms, on the
    // slanted edge from (3,1) to (1,3) that a single convex hull would have.
    ell->setPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    EXPECT_TRUE(Hit({2.5f, 0.5f}));
    EXPECT_TRUE(Hit({0.5f, 2.5f}));
    EXPECT_FALSE(Hit({2, 2})) << "the notch of the L is empty";
    std::vector<Vector2> ring;
    // Forty corners on a circle of radius 2 around (10,0). The two covered points lie 1.9 from the
    // centre, and (11.5,1.5) lies about 2.12 away, just outside.
    for (int i = 0; i < 40; ++i) {
        const float a = static_cast<float>(i) / 40 * 6.2831853f;
        ring.push_back({10 + 2 * std::cos(a), 2 * std::sin(a)});
    }
    ell->setPoints(ring);
    EXPECT_TRUE(Hit({11.9f, 0}));
    EXPECT_TRUE(Hit({10, -1.9f}));
    EXPECT_FALSE(Hit({11.5f, 1.5f}));
}

TEST_F(Colliders, SetterRebuildsAtOnceReflectionAtTheNextStep) {
    SceneObject* o = Make("o", {0, 0});
    BoxCollider2D* box = Box(o);
    box->setSize({4, 1});
    // No step has run since the setter, so the new width of 4, reaching to x = 2, must already be
    // in place.
    EXPECT_TRUE(Hit({1.5f, 0}));
    std::string error;
    // Writes the fields by name from JSON, and the result is checked only after a step. Size 1 by
    // 6 with offset (0,1) spans y from -2 to 4, so (0,3.5) is covered and (1.5,0) no longer is.
    ASSERT_TRUE(SetFieldJson(*box, "size", "[1, 6]", &error)) << error;
    ASSERT_TRUE(SetFieldJson(*box, "offset", "[0, 1]", &error)) << error;
    Step(1);
    EXPECT_FALSE(Hit({1.5f, 0}));
    EXPECT_TRUE(Hit({0, 3.5f}));
    auto* circle = o->AddComponent<CircleCollider2D>();
    ASSERT_TRUE(SetFieldJson(*circle, "radius", "3", &error)) << error;
    auto* poly = o->AddComponent<PolygonCollider2D>();
    ASSERT_TRUE(SetFieldJson(*poly, "points", "[[20, 0], [21, 0], [20, 1]]", &error)) << error;
    Step(1);
    EXPECT_TRUE(Hit({-2.5f, 0}));
    EXPECT_TRUE(Hit({20.2f, 0.2f}));
}

TEST_F(Colliders, TriggerFlagWrittenByReflectionChangesTheContacts) {
    physics->setGravity({0, -9.81f});
    // The floor is 1 high around y = -1, so its top is at -0.5, just where the crate's underside
    // starts. The crate therefore rests without dropping first.
    SceneObject* floor = Make("floor", {0, -1});
    BoxCollider2D* floorBox = Box(floor, {10, 1});
    SceneObject* crate = Make("crate", {0, 0});
    Body(crate);
    Box(crate);
    Listen(crate);
    Step(10);
    EXPECT_NEAR(crate->transform().position().y, 0, 0.02f) << "resting on the solid floor";
    std::string error;
    ASSERT_TRUE(SetFieldJson(*floorBox, "isTrigger", "true", &error)) << error;
    // Fifteen steps are 0.3 s, in which free fall covers about 0.44, comfortably more than the 0.3
    // asked for.
    Step(15);
    EXPECT_LT(crate->transform().position().y, -0.3f) << "falling through the trigger";
    // The switch must end the solid contact and begin a trigger one, each reported to the crate
    // exactly once.
    EXPECT_EQ(Count("crate:CollisionExit:floor"), 1);
    EXPECT_EQ(Count("crate:TriggerEnter:floor"), 1);
}

TEST_F(Colliders, MovedStaticColliderFollowsItsObject) {
    SceneObject* o = Make("door", {0, 0});
    Box(o);
    o->transform().setPosition({4, 0, 0});
    // No step runs between the move and the query, unlike in the scale tests, so the query itself
    // must take the new position into account.
    EXPECT_TRUE(Hit({4, 0})) << "queries see the object where it is now";
    EXPECT_FALSE(Hit({0, 0}));
}
