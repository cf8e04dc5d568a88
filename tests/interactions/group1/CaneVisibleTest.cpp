#include "interactions/group1/CaneVisible.h"

#include <gtest/gtest.h>

#include <cmath>

#include "interactions/pattern/InteractionFixture.h"
#include "platform/physics/HingeJoint2D.h"

namespace dino::test {
namespace {

// An arbor with a vine hinged to it, kept apart from the arbor as the room has them.
const char* const kArbor = R"(
    { "name": "Arbor", "position": [0, 0],
      "components": [
        { "type": "SpriteRenderer", "sprite": "Textures/forest/smallprops_arbor", "sortingOrder": 38 },
        { "type": "CaneVisible", "_Cane": "#canes" } ] },
    { "id": "canes", "name": "Canes", "position": [0, 0],
      "children": [
        { "name": "Cane", "position": [0, 2.14],
          "components": [
            { "type": "SpriteRenderer", "sprite": "Textures/forest/smallprops_vine", "sortingOrder": 39 },
            { "type": "RigidBody2D", "mass": 1, "drag": 1.2, "angularDrag": 0.8 },
            { "type": "BoxCollider2D", "size": [0.34, 1.3], "offset": [0, -0.65], "isTrigger": true },
            { "type": "HingeJoint2D" } ] } ] })";

class CaneVisibleTest : public InteractionTest {
  protected:
    void SetUp() override {
        Load(kArbor, 3);
        game.StepFrames(1);  // nothing is seen before the first frame is drawn
        canes = &game.Find("Canes");
        cane = &game.Find("Canes/Cane");
    }
    // The dinosaur (and the camera following it) goes to x.
    void GoTo(float x) {
        player->transform().setPosition({x, kStandY, 0});
        game.StepSeconds(1);
    }
    SceneObject* canes = nullptr;
    SceneObject* cane = nullptr;
};

TEST_F(CaneVisibleTest, CanesAreActiveExactlyWhileTheArborIsSeen) {
    EXPECT_TRUE(canes->activeSelf());
    GoTo(40);
    EXPECT_FALSE(canes->activeSelf()) << "out of view";
    GoTo(3);
    EXPECT_TRUE(canes->activeSelf()) << "back in view";
}

// A vine switched off mid-swing is hung from the same point when it comes back.
TEST_F(CaneVisibleTest, AVineWokenAgainHangsFromTheSamePoint) {
    game.StepFrames(2);
    auto* joint = cane->GetComponent<HingeJoint2D>();
    ASSERT_TRUE(joint->isJoined());
    cane->GetComponent<RigidBody2D>()->AddForce({150, 0});
    game.StepSeconds(0.2f);
    GoTo(40);
    EXPECT_FALSE(joint->isActiveAndEnabled());
    GoTo(3);
    ASSERT_TRUE(joint->isJoined());
    game.StepSeconds(8);
    const Vector3 top = cane->transform().position();
    EXPECT_NEAR(top.x, 0, 0.02f);
    EXPECT_NEAR(top.y, 2.14f, 0.02f);
    EXPECT_NEAR(joint->jointAngle(), 0, 3) << "hangs straight";
}

}  // namespace
}  // namespace dino::test
