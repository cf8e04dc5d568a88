// The safety nets under the dinosaur: one let go inside the ground stands on it where it was let
// go; one that falls through everything comes back standing where it last stood; a scripted move is
// never taken from its script.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "player/FallGuard.h"
#include "player/Player_Controller.h"

namespace dino::test {
namespace {

class FallGuardTest : public PlayerTest {
  protected:
    // Stands the dinosaur at x and lets the guard see it standing there.
    void StandAt(float x) {
        player->transform().setPosition({x, kStandY, 0});
        game.StepSeconds(0.3f);
        ASSERT_EQ(pc->_State, State::Stop);
    }
    // As if let go inside solid rock: under the floor, colliders triggers, falling.
    void DroppedInsideTheGround(float x) {
        player->transform().setPosition({x, kFloorTop - 2, 0});
        AsDropped();
    }
};

TEST_F(FallGuardTest, ADinosaurThatFallsOutOfTheLevelIsPutBackStandingWhereItLastStood) {
    StandAt(2);
    DroppedInsideTheGround(6);
    const bool back =
        game.StepUntil([&] { return pc->_State == State::Stop && Position().y > kFloorTop; }, 6);
    ASSERT_TRUE(back) << "still falling at y = " << Position().y;
    EXPECT_NEAR(Position().x, 2, 0.05f);
    EXPECT_EQ(pc->_ControlMode, ControlMode::PlayerControl);
    EXPECT_TRUE(pc->_CanControl);
    EXPECT_FALSE(CollidersTrigger()) << "solid again, so the floor holds it";
    game.StepSeconds(1);
    EXPECT_NEAR(Position().y, kStandY, 0.05f) << "it stays on the floor";
}

TEST_F(FallGuardTest, AFallShorterThanTheLimitIsLeftToThePhysics) {
    StandAt(0);
    const float limit = player->GetComponent<FallGuard>()->_FallLimit;
    Float({0, kStandY - limit + 1, 0});  // below the floor but above the limit, weightless
    pc->_State = State::DragEnd;
    game.StepSeconds(0.5f);
    EXPECT_NEAR(Position().y, kStandY - limit + 1, 0.05f) << "not moved";
}

TEST_F(FallGuardTest, UnderSystemControlTheDinosaurIsNeverMoved) {
    StandAt(0);
    pc->_ControlMode = ControlMode::SystemControl;
    DroppedInsideTheGround(0);
    game.StepSeconds(4);
    EXPECT_LT(Position().y, kStandY - 12) << "a script's move is the script's";
    EXPECT_EQ(pc->_ControlMode, ControlMode::SystemControl);
}

}  // namespace
}  // namespace dino::test

namespace dino::test {
namespace {

// A finger that pulls the dinosaur a little into the ground and lets go there: the body is inside
// the floor when its colliders would turn solid on entering it, so it must land from inside.
class DropIntoTheFloor : public PlayerTest, public ::testing::WithParamInterface<int> {};

TEST_P(DropIntoTheFloor, ADinosaurLetGoInTheGroundStandsOnIt) {
    Vector3 finger = Position() + Vector3{0, 0.1f, 0};
    Down(0, finger);
    for (int i = 0; i < GetParam(); ++i) {
        finger = finger + Vector3{0.1f, -0.1f, 0};
        Move(0, finger);
    }
    ASSERT_LT(Position().y, kStandY - 0.2f) << "pulled into the ground";
    Up(0, finger);
    const bool landed = game.StepUntil([&] { return pc->_State == State::Stop; }, 3);
    ASSERT_TRUE(landed) << "still " << static_cast<int>(pc->_State) << " at y = " << Position().y;
    game.StepSeconds(1);
    EXPECT_NEAR(Position().y, kStandY, 0.05f) << "on the floor, not through it";
    EXPECT_NEAR(Position().x, finger.x, 0.3f) << "where it was let go, not back where it stood";
    EXPECT_FALSE(CollidersTrigger());
}

// Tenths of a unit the finger pulls it down: a little, half the body, the whole body.
INSTANTIATE_TEST_SUITE_P(Depths, DropIntoTheFloor, ::testing::Values(3, 6, 12));

}  // namespace
}  // namespace dino::test
