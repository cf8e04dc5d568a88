// The safety net under the dinosaur: a dinosaur that falls through everything comes back standing
// where it last stood, and a scripted move is never taken from its script.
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
