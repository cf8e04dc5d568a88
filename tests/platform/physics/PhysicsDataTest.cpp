/*
 * Checks that physics components can be set up from data rather than code. Load turns JSON into an
 * object tree and places it in the current world, where the tests read the components back and
 * query their colliders. Malformed values must be reported by field. Fields written by reflection
 * are checked after a step, since that is when they take effect.
 */
#include "PhysicsFixture.h"
#include "platform/object/World.h"
#include "platform/physics/Physics2D.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/DataFile.h"

using namespace dino;
using namespace dino::test;

namespace {
class PhysicsData : public PhysicsTest {
  protected:
    SceneObject* Load(const char* json) {
        std::unique_ptr<SceneObject> tree;
        std::vector<std::string> errors;
        // ASSERT_TRUE needs a function returning void, so a failure here only records itself and
        // Load returns null; callers must check the pointer.
        EXPECT_TRUE(DataFile::ReadTemplate(json, "test.json", tree, errors)) << DataFile::Summary(errors);
        // The world takes over the tree; the pointer handed back does not own it.
        return tree ? World::current->Place(std::move(tree)) : nullptr;
    }
};
}  // namespace

// The names data files use for the physics components, their fields and their enumerations.
TEST_F(PhysicsData, TemplateBuildsBodiesAndCollidersFromTheirFields) {
    SceneObject* cart = Load(R"({
        "name": "cart", "position": [2, 1, 0],
        "components": [
            {"type": "RigidBody2D", "bodyType": "Kinematic", "simulated": true, "gravityScale": 0.5, "mass": 2,
             "drag": 0.25, "angularDrag": 3, "constraints": "FreezeRotation", "centerOfMass": [0, -0.5]}
        ],
        "children": [
            {"name": "body", "position": [0, 0, 0], "components": [
                {"type": "BoxCollider2D", "size": [2, 1], "offset": [0, 0.5]},
                {"type": "CircleCollider2D", "radius": 0.25, "offset": [3, 0], "isTrigger": true},
                {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]], "offset": [-4, 0]}
            ]}
        ]
    })");
    ASSERT_NE(cart, nullptr);
    auto* rb = cart->GetComponent<RigidBody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb->gravityScale(), 0.5f);
    EXPECT_EQ(rb->mass(), 2);
    EXPECT_EQ(rb->drag(), 0.25f);
    EXPECT_EQ(rb->angularDrag(), 3);
    EXPECT_TRUE(rb->freezeRotation());
    // A kinematic body does not respond to impulses, so it is made dynamic first; the centre of
    // mass from the file must survive the change.
    rb->setBodyType(RigidbodyType2D::Dynamic);
    EXPECT_NEAR(rb->centerOfMass().y, -0.5f, 1e-5) << "an explicit centre of mass from the file";
    rb->AddForce({2, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-5) << "mass 2";

    SceneObject* body = cart->FindChild("body");
    auto colliders = body->GetComponents<Collider2D>();
    ASSERT_EQ(colliders.size(), 3u);
    EXPECT_EQ(rb->attachedColliders(), colliders) << "in their order in the file";
    EXPECT_TRUE(colliders[1]->isTrigger());
    // Offsets add to the cart's (2, 1). The box covers x 1 to 3 and y 1 to 2, the circle is
    // centred on (5, 1), and the triangle's right angle is at (-2, 1), putting the last point at
    // (0.2, 0.2) within it.
    EXPECT_EQ(Physics2D::OverlapPoint({2, 1.9f}), colliders[0]);
    EXPECT_EQ(Physics2D::OverlapPoint({5.2f, 1}), colliders[1]);
    EXPECT_EQ(Physics2D::OverlapPoint({-1.8f, 1.2f}), colliders[2]);
}

TEST_F(PhysicsData, BadValuesAreRefusedWithTheirPlace) {
    std::unique_ptr<SceneObject> tree;
    std::vector<std::string> errors;
    EXPECT_FALSE(DataFile::ReadTemplate(
        R"({"name": "x", "components": [{"type": "RigidBody2D", "bodyType": "Floating", "constraints": 9}]})",
        "bad.json", tree, errors));
    const std::string all = DataFile::Summary(errors);
    // Both names must appear: the first bad field does not stop the second from being reported.
    EXPECT_NE(all.find("bodyType"), std::string::npos) << all;
    EXPECT_NE(all.find("constraints"), std::string::npos) << all;
}

TEST_F(PhysicsData, SimulatedDragAndCentreWrittenByReflectionApplyAtTheNextStep) {
    SceneObject* o = Make("o", {0, 0});
    RigidBody2D* rb = Body(o);
    Box(o);
    std::string error;
    ASSERT_TRUE(SetFieldJson(*rb, "simulated", "false", &error)) << error;
    ASSERT_TRUE(SetFieldJson(*rb, "centerOfMass", "[0.5, 0]", &error)) << error;
    Step(10);
    // Ten steps under default gravity would have moved a simulated body.
    EXPECT_EQ(o->transform().position().y, 0) << "not simulated";
    EXPECT_NEAR(rb->centerOfMass().x, 0.5f, 1e-5);
    ASSERT_TRUE(SetFieldJson(*rb, "simulated", "true", &error)) << error;
    ASSERT_TRUE(SetFieldJson(*rb, "drag", "1", &error)) << error;
    physics->setGravity({0, 0});
    // This step picks up the written fields before the velocity is set, so exactly one step of
    // drag acts on it: 10 / (1 + 1 * 0.02) = 9.804.
    Step(1);
    rb->setVelocity({10, 0});
    Step(1);
    EXPECT_NEAR(rb->velocity().x, 10 / 1.02f, 1e-3);
}
