#include "interactions/group1/BumpTree.h"

#include <gtest/gtest.h>

#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace dino::test {
namespace {

// The kit's apple tree with its foot at the origin; the dinosaur comes from the right.
const char* const kTree = R"(
    { "template": "Prefabs/Kit/apple_tree", "name": "AppleTree", "position": [0, 0] })";

class BumpTreeTest : public InteractionTest {
  protected:
    void SetUp() override {
        Load(kTree, {7, kStandY}, [&] {
            tree = &game.Find("AppleTree");
            bump = tree->AddComponent<BumpTree>();
            bump->_StartPos = tree->FindChild("StartPos");
            bump->_EndPos = tree->FindChild("EndPos");
            bump->_Button = tree->FindChild("Button");
            bump->_AppleTrue = tree->FindChild("Crown")->FindChild("AppleTrue");
            bump->_AppleFlase = tree->FindChild("AppleFlase");
            bump->_Tree = tree->FindChild("Trunk")->GetComponent<SpriteRenderer>();
        });
        button = tree->FindChild("Button");
    }
    SceneObject* LoadObject() const { return tree->FindChild("playerbumptree_load(Clone)"); }
    bool ApplesHang() const { return bump->_AppleTrue->activeSelf() && !bump->_AppleFlase->activeSelf(); }
    // Walks in until the hint shows, waits for it, and taps it.
    void TapTheHint() {
        ASSERT_TRUE(WalkUntil(false, [&] { return ColliderOn(*button); }));
        game.StepSeconds(0.3f);
        Tap(*button);
    }

    SceneObject* tree = nullptr;
    BumpTree* bump = nullptr;
    SceneObject* button = nullptr;
};

TEST_F(BumpTreeTest, ApplesFallAtTheTapAndHangAgainAfterwards) {
    EXPECT_TRUE(ApplesHang());
    TapTheHint();
    EXPECT_FALSE(ApplesHang()) << "fallen from the tap on, during the walk too";
    EXPECT_FALSE(LoadObject()) << "still walking";
    ASSERT_TRUE(game.StepUntil([&] { return LoadObject() != nullptr; }, 3));
    EXPECT_FALSE(ApplesHang());
    ASSERT_TRUE(game.StepUntil([&] { return control->_ControlMode == ControlMode::PlayerControl; }, 5));
    EXPECT_TRUE(ApplesHang());
}

// The road of one interaction, end to end: the dinosaur and the trunk give way to the load object
// and the tree's own animation, the camera stops following; then the dinosaur stands at the end
// point under the child's control, the camera follows it again and the load object is gone.
TEST_F(BumpTreeTest, BumpPlaysAndGivesControlBackAtTheEndPoint) {
    TapTheHint();
    ASSERT_TRUE(game.StepUntil([&] { return LoadObject() != nullptr; }, 3));
    auto* treeAnimator = tree->GetComponent<Animator>();
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(bump->_Tree->enabled());
    EXPECT_FALSE(follow->_IsFollow);
    EXPECT_EQ(treeAnimator->currentStateName(), "Player_BumpTree");
    EXPECT_EQ(LoadObject()->GetComponent<Animator>()->currentStateName(), "Player_BumpTree");
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    // The load object's clip calls its sound cues: the bump, then the falling apples.
    EXPECT_TRUE(game.StepUntil([] { return SoundPlayed("cartoon_hit"); }, 3));
    EXPECT_TRUE(game.StepUntil([] { return SoundPlayed("cartoon_hit_2"); }, 1));

    ASSERT_TRUE(game.StepUntil([&] { return control->_ControlMode == ControlMode::PlayerControl; }, 5));
    EXPECT_TRUE(player->activeSelf());
    const Vector3 end = bump->_EndPos->transform().position(), at = player->transform().position();
    EXPECT_NEAR(at.x, end.x, 1e-4f);
    EXPECT_NEAR(at.y, end.y, 0.03f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, -1);
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_FALSE(control->_Left || control->_Right);
    EXPECT_EQ(player->GetComponent<RigidBody2D>()->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_TRUE(bump->_Tree->enabled());
    EXPECT_TRUE(follow->_IsFollow);
    game.StepFrames(2);
    EXPECT_FALSE(LoadObject()) << "released";
    EXPECT_FALSE(bump->_PlayerBumpLoad);
    const Vector3 cam = follow->transform().position();
    EXPECT_NEAR(cam.x, player->transform().position().x, 1e-3f) << "the camera follows again";
    EXPECT_FLOAT_EQ(cam.z, -10);
}

TEST_F(BumpTreeTest, CanBePlayedAgain) {
    TapTheHint();
    ASSERT_TRUE(game.StepUntil([&] { return control->_ControlMode == ControlMode::PlayerControl; }, 8));
    game.StepSeconds(0.3f);
    ASSERT_TRUE(ColliderOn(*button)) << "the end point is inside the start area";
    Tap(*button);
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    ASSERT_TRUE(game.StepUntil([&] { return LoadObject() != nullptr; }, 3));
    ASSERT_TRUE(game.StepUntil([&] { return control->_ControlMode == ControlMode::PlayerControl; }, 5));
    EXPECT_TRUE(player->activeSelf());
}

}  // namespace
}  // namespace dino::test
