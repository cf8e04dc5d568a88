/*
 * Checks point and ray queries against three overlapping colliders: a box, a circle on layer 3 and
 * a trigger zone on a kinematic body. No test here steps the engine, so every result must reflect
 * the scene as it stands at the moment of the query. The last test runs without any engine.
 */
#include "PhysicsFixture.h"
#include "platform/physics/Physics2D.h"

using namespace dino;
using namespace dino::test;

namespace {
class Queries : public PhysicsTest {
  protected:
    Queries() {
        physics->setGravity({0, 0});
        // The box spans -1 to 1 on both axes, the circle x from 0 to 1 (its default radius is
        // 0.5), and the zone -0.5 to 0.5.
        box = Box(Make("box", {0, 0}), {2, 2});
        SceneObject* c = Make("circle", {0.5f, 0});
        c->setLayer(3);
        circle = c->AddComponent<CircleCollider2D>();
        SceneObject* t = Make("zone", {0, 0});
        Body(t, RigidbodyType2D::Kinematic);
        zone = Box(t, {1, 1}, true);
    }
    Collider2D* box;
    Collider2D* circle;
    Collider2D* zone;
};
}  // namespace

TEST_F(Queries, OverlapPointFindsEveryColliderThereTriggersIncluded) {
    // The comparison includes the order, which is the order of creation here; OverlapPoint below
    // returns the first of them.
    EXPECT_EQ(Physics2D::OverlapPointAll({0.2f, 0}), (std::vector<Collider2D*>{box, circle, zone}));
    EXPECT_EQ(Physics2D::OverlapPointAll({0.8f, 0}), (std::vector<Collider2D*>{box, circle}));
    EXPECT_EQ(Physics2D::OverlapPointAll({-0.8f, 0.8f}), (std::vector<Collider2D*>{box}));
    EXPECT_TRUE(Physics2D::OverlapPointAll({5, 5}).empty());
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
}

TEST_F(Queries, LayerMaskSelectsByTheObjectsLayer) {
    // A mask has one bit per layer: 1 << 3 picks layer 3 and its complement every other.
    EXPECT_EQ(Physics2D::OverlapPointAll({0.2f, 0}, 1 << 3), (std::vector<Collider2D*>{circle}));
    EXPECT_EQ(Physics2D::OverlapPointAll({0.2f, 0}, ~(1 << 3)), (std::vector<Collider2D*>{box, zone}));
    circle->gameObject().setLayer(0);
    EXPECT_TRUE(Physics2D::OverlapPointAll({0.2f, 0}, 1 << 3).empty()) << "the layer is read at query time";
}

TEST_F(Queries, DisabledAndNotSimulatedCollidersAreNotFound) {
    circle->setEnabled(false);
    // Switching off the body hides the collider attached to it, though the collider itself stays
    // enabled.
    zone->attachedRigidbody()->setSimulated(false);
    EXPECT_EQ(Physics2D::OverlapPointAll({0.2f, 0}), (std::vector<Collider2D*>{box}));
    zone->attachedRigidbody()->setSimulated(true);
    EXPECT_EQ(Physics2D::OverlapPointAll({0.2f, 0}), (std::vector<Collider2D*>{box, zone}));
}

TEST_F(Queries, RaycastHitsTheNearestSurface) {
    // The direction need not have length 1: from -5 to the face at -1 is reported as 4, not as 2
    // lengths of the vector.
    RaycastHit2D hit = Physics2D::Raycast({-5, 0}, {2, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.get(), box);
    EXPECT_NEAR(hit.point.x, -1, 1e-4);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4);
    EXPECT_NEAR(hit.distance, 4, 1e-4);

    // The box's right face is at x = 1 as well, so the mask is what makes the circle the hit.
    hit = Physics2D::Raycast({5, 0}, {-1, 0}, Physics2D::kInfinity, 1 << 3);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.get(), circle);
    EXPECT_NEAR(hit.point.x, 1, 1e-4);
    EXPECT_NEAR(hit.distance, 4, 1e-4);
}

TEST_F(Queries, RaycastMissesBeyondItsDistanceOrWithoutDirection) {
    // The face is 4 away, just out of reach of 3.9.
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, 3.9f));
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {0, 0}));
    EXPECT_FALSE(Physics2D::Raycast({-5, 3}, {1, 0}));
}

TEST_F(Queries, RaycastFromInsideHitsAtTheOrigin) {
    RaycastHit2D hit = Physics2D::Raycast({-0.8f, 0.8f}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.get(), box);
    EXPECT_EQ(hit.distance, 0);
    // With no surface crossed, the normal is the ray's direction reversed.
    EXPECT_EQ(hit.normal, (Vector2{0, 1}));
}

TEST_F(Queries, QueriesSeeObjectsMovedThisFrame) {
    // The zone now spans x from 9.5 to 10.5, and the query must find it there and no longer at the
    // origin.
    zone->transform().setPosition({10, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({10.2f, 0}), zone);
    EXPECT_EQ(Physics2D::OverlapPointAll({0.2f, 0}), (std::vector<Collider2D*>{box, circle}));
}

// A plain TEST builds no fixture, so the static calls must cope with having no physics module.
TEST(QueriesWithoutPhysics, FindNothing) {
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}));
    EXPECT_EQ(Physics2D::gravity(), PhysicsWorld2D::kDefaultGravity);
}
