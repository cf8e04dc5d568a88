#include "water/SimulateRopeEvent.h"

#include <gtest/gtest.h>

#include "harness/HeadlessGame.h"
#include "platform/math/Mathf.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace dino::test {
namespace {

// A band sliding 4 to the right on the way up, carrying four pieces along three rows: on the lowest
// row a leaf piece through the left area and, behind it, a piece of another kind; on the middle row
// a leaf piece (hidden at rest) through the right area; on the top row one that passes no area.
const char* const kScene = R"({ "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
      "components": [ { "type": "Camera", "orthographicSize": 5 } ] },
    { "name": "Scenery",
      "components": [ { "type": "SimulateRopeEvent", "_StartPos": [0, 0, 0], "_EnterPos": [4, 0, 0], "_Leaves": "#band",
                        "_LeftTrigger": "#left", "_RightTrigger": "#right", "_LeftGear": "#gearL", "_RightGear": "#gearR" } ],
      "children": [
        { "id": "band", "name": "Band", "components": [ { "type": "RigidBody2D", "bodyType": "Kinematic" } ],
          "children": [
            { "name": "Through Left", "tag": "False_Leaves", "position": [0, 0],
              "components": [ { "type": "SpriteRenderer", "sprite": "Textures/sky/elevator_leaf" },
                              { "type": "BoxCollider2D", "size": [0.3, 0.2], "isTrigger": true } ] },
            { "name": "Other Kind", "tag": "Leaves", "position": [-0.6, 0],
              "components": [ { "type": "SpriteRenderer", "sprite": "Textures/sky/elevator_leaf" },
                              { "type": "BoxCollider2D", "size": [0.3, 0.2], "isTrigger": true } ] },
            { "name": "Through Right", "tag": "False_Leaves", "position": [0, 3],
              "components": [ { "type": "SpriteRenderer", "sprite": "Textures/sky/elevator_leaf", "enabled": false },
                              { "type": "BoxCollider2D", "size": [0.3, 0.2], "isTrigger": true } ] },
            { "name": "Nowhere", "tag": "False_Leaves", "position": [0, 6],
              "components": [ { "type": "SpriteRenderer", "sprite": "Textures/sky/elevator_leaf" },
                              { "type": "BoxCollider2D", "size": [0.3, 0.2], "isTrigger": true } ] } ] },
        { "id": "left", "name": "Left", "position": [2, 0],
          "components": [ { "type": "BoxCollider2D", "size": [0.6, 0.6], "isTrigger": true } ] },
        { "id": "right", "name": "Right", "position": [2, 3],
          "components": [ { "type": "BoxCollider2D", "size": [0.6, 0.6], "isTrigger": true } ] },
        { "id": "gearL", "name": "Gear Left", "position": [-3, 8] },
        { "id": "gearR", "name": "Gear Right", "position": [3, 8] } ] } ] })";

class RopeSceneryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.LoadSceneText(kScene));
        game.StepFrames(1);
        scenery = game.Find("Scenery").GetComponent<SimulateRopeEvent>();
        ASSERT_TRUE(scenery);
    }
    bool Shown(const char* name) { return game.Find(name).GetComponent<SpriteRenderer>()->enabled(); }
    float GearAngle(const char* name) { return game.Find(name).transform().localRotation().EulerAngles().z; }
    Vector3 Band() { return game.Find("Band").transform().localPosition(); }

    HeadlessGame game;
    SimulateRopeEvent* scenery = nullptr;
};

// Up: the band slides to its upper place in the move's time and the gears turn forward; the leaf
// that passes the left area is hidden, the one through the right area shown, the others keep their
// look. Down turns all of it back.
TEST_F(RopeSceneryTest, SlidesTurnsAndShowsOrHidesTheLeavesAtTheAreas) {
    scenery->LiftUp();
    EXPECT_TRUE(scenery->m_isUp);
    game.StepSeconds(scenery->m_MoveTime / 8);
    EXPECT_NEAR(Mathf::DeltaAngle(GearAngle("Gear Left"), 90), 0, 8) << "an eighth of 720 degrees";
    EXPECT_NEAR(Mathf::DeltaAngle(GearAngle("Gear Right"), 90), 0, 8);
    game.StepSeconds(scenery->m_MoveTime);
    EXPECT_NEAR(Band().x, 4, 1e-4f);
    EXPECT_FALSE(Shown("Through Left"));
    EXPECT_TRUE(Shown("Through Right"));
    EXPECT_TRUE(Shown("Other Kind")) << "only leaf pieces answer the areas";
    EXPECT_TRUE(Shown("Nowhere"));

    scenery->LiftDown();
    EXPECT_FALSE(scenery->m_isUp);
    game.StepSeconds(scenery->m_MoveTime / 8);
    EXPECT_NEAR(Mathf::DeltaAngle(GearAngle("Gear Left"), -90), 0, 8) << "turning back";
    game.StepSeconds(scenery->m_MoveTime);
    EXPECT_NEAR(Band().x, 0, 1e-4f);
    EXPECT_TRUE(Shown("Through Left"));
    EXPECT_FALSE(Shown("Through Right"));
    EXPECT_TRUE(Shown("Nowhere"));
}

// A second LiftUp in a row goes toward the same places and changes nothing else.
TEST_F(RopeSceneryTest, LiftingUpTwiceChangesNothing) {
    scenery->LiftUp();
    game.StepSeconds(scenery->m_MoveTime + 0.2f);
    const float angle = GearAngle("Gear Right");
    scenery->LiftUp();
    game.StepSeconds(scenery->m_MoveTime / 2);
    EXPECT_NEAR(Band().x, 4, 1e-4f);
    EXPECT_NEAR(Mathf::DeltaAngle(GearAngle("Gear Right"), angle), 0, 1e-2f);
    EXPECT_TRUE(scenery->m_isUp);
    EXPECT_FALSE(Shown("Through Left"));
    EXPECT_TRUE(Shown("Through Right"));
}

}  // namespace
}  // namespace dino::test
