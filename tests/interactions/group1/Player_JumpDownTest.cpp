#include "interactions/group1/Player_JumpDown.h"

#include <gtest/gtest.h>

#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerDragObject.h"

namespace dino::test {
namespace {

// The kit's climbing tree with its trunk's foot at the origin: the branch's top is at y 3, the
// jump point at (1.55, 3.67).
const char* const kTree = R"(
    { "template": "Prefabs/Kit/climb_tree", "name": "ClimbTree", "position": [0, 0] })";
constexpr float kOnBranchY = 3.67f;
constexpr float kJumpX = 1.55f;

class JumpDownTest : public InteractionTest {
  protected:
    void SetUp() override {
        Load(kTree, {0.7f, kOnBranchY}, [&] {
            tree = &game.Find("ClimbTree");
            jump = tree->AddComponent<Player_JumpDown>();
            jump->_PlayerJumpParent = &tree->FindChild("PlayerJumpParent")->transform();
            jump->_EndPos = &tree->FindChild("EndPos")->transform();
            jump->_CenterPos = &tree->FindChild("CenterPos")->transform();
            jump->_TreeSp = tree->FindChild("Branch")->GetComponent<SpriteRenderer>();
        });
        game.StepSeconds(0.3f);  // settles on the branch
    }
    SceneObject* LoadObject() const {
        return tree->FindChild("PlayerJumpParent")->FindChild("player_jumpdown_load(Clone)");
    }
    bool TakenOver() const { return control->_ControlMode == ControlMode::SystemControl; }

    SceneObject* tree = nullptr;
    Player_JumpDown* jump = nullptr;
};

// Walked right onto the point (at the floor's speed of 4 too), the dinosaur is snapped onto it and
// jumps; it lands at the end point facing right with the camera following again.
class JumpDownWalk : public JumpDownTest, public ::testing::WithParamInterface<float> {};

TEST_P(JumpDownWalk, WalkingRightOntoThePointJumpsDownToTheEndPoint) {
    control->_PlayerMoveSpeed = GetParam();
    ASSERT_TRUE(WalkUntil(
        true, [&] { return TakenOver(); }, 2));
    const Vector3 at = player->transform().position();
    EXPECT_NEAR(at.x, kJumpX, 1e-4f) << "snapped onto the point";
    EXPECT_NEAR(at.y, kOnBranchY, 1e-4f);
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_FALSE(control->_Left || control->_Right);
    EXPECT_FALSE(follow->_IsFollow);
    EXPECT_EQ(player->GetComponent<RigidBody2D>()->bodyType(), RigidbodyType2D::Kinematic);

    ASSERT_TRUE(game.StepUntil([&] { return LoadObject() != nullptr; }, 2));
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(jump->_TreeSp->enabled());
    EXPECT_EQ(LoadObject()->GetComponent<Animator>()->currentStateName(), "Player_JumpDown");
    // The clip calls its sound cues: the leap off the branch, then the landing.
    EXPECT_TRUE(game.StepUntil([] { return SoundPlayed("falling_tree-branch"); }, 1.5f));
    EXPECT_TRUE(game.StepUntil([] { return SoundPlayed("jump_land"); }, 1.5f));

    ASSERT_TRUE(game.StepUntil([&] { return !TakenOver(); }, 5));
    const Vector3 end = jump->_EndPos->position(), landed = player->transform().position();
    EXPECT_TRUE(player->activeSelf());
    EXPECT_NEAR(landed.x, end.x, 1e-4f);
    EXPECT_NEAR(landed.y, end.y, 0.03f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, 1);
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_EQ(player->GetComponent<RigidBody2D>()->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_TRUE(jump->_TreeSp->enabled());
    EXPECT_TRUE(follow->_IsFollow);
    const Vector3 camBefore = follow->transform().position();
    EXPECT_NEAR(camBefore.x, end.x, 0.05f) << "the glides ended over the landing point";
    EXPECT_FLOAT_EQ(camBefore.z, -10);
    game.StepFrames(2);
    EXPECT_FALSE(LoadObject()) << "released";
    EXPECT_NEAR(follow->transform().position().y, player->transform().position().y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, JumpDownWalk, ::testing::Values(2.f, 4.f));

// Only a right walk of a dinosaur that is not being dragged starts the jump, whoever walks it.
struct Approach {
    const char* what;
    State state;
    bool right;
    bool dragged;
    ControlMode mode;
    bool jumps;
};

class JumpDownApproach : public JumpDownTest, public ::testing::WithParamInterface<Approach> {};

TEST_P(JumpDownApproach, OnlyARightWalkStartsIt) {
    const Approach& a = GetParam();
    auto* drag = player->GetComponent<PlayerDragObject>();
    ASSERT_TRUE(drag);
    // Standing just short of the point, then moved across it by whatever the case says.
    player->transform().setPosition({kJumpX - 0.1f, kOnBranchY, 0});
    player->GetComponent<RigidBody2D>()->setBodyType(RigidbodyType2D::Kinematic);  // stays put if not walking
    bool taken = false;
    for (int i = 0; i < 12 && !taken; ++i) {
        control->_ControlMode = a.mode;
        control->_State = a.state;
        control->_Right = a.right;
        control->_Left = !a.right;
        drag->_IsMove = a.dragged;
        if (a.state != State::Walk)
            player->transform().setPosition({kJumpX - 0.1f + 0.02f * i, kOnBranchY, 0});
        game.StepFrames(1);
        taken = LoadObject() != nullptr || control->_State == State::Stop;
    }
    EXPECT_EQ(taken, a.jumps) << a.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JumpDownApproach,
    ::testing::Values(
        Approach{"walking right", State::Walk, true, false, ControlMode::PlayerControl, true},
        Approach{"walked right by the system", State::Walk, true, false, ControlMode::SystemControl, true},
        Approach{"walking left", State::Walk, false, false, ControlMode::PlayerControl, false},
        Approach{"dragged across", State::Drag, true, true, ControlMode::PlayerControl, false},
        Approach{"walking while held", State::Walk, true, true, ControlMode::PlayerControl, false},
        Approach{"dropped there", State::DragEnd, true, false, ControlMode::PlayerControl, false}));

}  // namespace
}  // namespace dino::test
