// Lifted by a finger and dropped from a height onto the floor, the whole way through the touch
// camera, the drag handle, the contact trigger and the clips' sound cues.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerFixture.h"
#include "platform/anim/Animator.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerDragObject.h"
#include "player/Player_Controller.h"

namespace dino::test {
namespace {

class PlayerDrop : public PlayerTest {};

TEST_F(PlayerDrop, LiftedHighAndLetGoItLandsHardAndStandsOnTheFloor) {
    Vector3 finger = Position() + Vector3{0, 0.1f, 0};
    Down(0, finger);
    // Ten moves of 0.3 raise the finger by 3 units, one frame apiece, so the body that stood at y
    // = -0.33 ends near 2.67, clear of the limit of 2 checked below.
    for (int i = 0; i < 10; ++i) {
        finger = finger + Vector3{0, 0.3f, 0};
        Move(0, finger);
    }
    EXPECT_EQ(pc->_State, State::Drag);
    EXPECT_GT(Position().y, 2) << "carried up three units";
    Up(0, finger);
    EXPECT_EQ(pc->_State, State::DragEnd);
    // The lift and the release may start sounds too; emptying the log here means that what is
    // heard below belongs to the fall and the landing.
    ClearHeard();

    // Stepping ends on the frame that reaches Stop, so the checks below see the moment of landing,
    // before FallDown has run on.
    const bool landed = game.StepUntil([&] { return pc->_State == State::Stop; }, 3);
    ASSERT_TRUE(landed);
    EXPECT_EQ(AnimState(), "FallDown");
    EXPECT_TRUE(Heard("dino_down"));
    // The colliders have to be solid again by now: left as triggers, nothing would hold the body
    // up on the floor.
    EXPECT_FALSE(CollidersTrigger());
    EXPECT_TRUE(pc->_CanControl);
    EXPECT_EQ(player->GetComponent<SpriteRenderer>()->sortingOrder, Player_Controller::kLandedLayer);

    game.StepFrames(1);
    EXPECT_TRUE(Heard("jump_land")) << "the landing cue at the start of FallDown";
    game.StepSeconds(1.5f);
    EXPECT_NE(AnimState(), "FallDown") << "it gets up again";
    EXPECT_NEAR(Position().y, kStandY, 0.05f) << "standing on the floor, not through it";
    // The remainder folds the angle into -180 to 180, so a reading of 358 counts as -2 and passes
    // the tolerance of 5.
    EXPECT_NEAR(std::remainder(player->transform().eulerAngles().z, 360.f), 0, 5);
}

TEST_F(PlayerDrop, TheHardLandingClipCallsItsTwoSoundCues) {
    pc->_State = State::FallDown;  // no state of its own and no random idles in the way
    animator->Play("FallDown", 0.f);
    game.StepFrames(1);
    EXPECT_TRUE(Heard("jump_land"));
    // Together with the check after the half second this places the second cue inside the clip:
    // not in its first frame, but before about 0.52 s.
    EXPECT_FALSE(Heard("m_aha_6"));
    game.StepSeconds(0.5f);
    EXPECT_TRUE(Heard("m_aha_6"));
}

TEST_F(PlayerDrop, TheDivingClipStartsTheDivingLoop) {
    pc->_State = State::Dive;
    game.StepFrames(2);
    EXPECT_EQ(AnimState(), "Dive");
    EXPECT_TRUE(Heard("diving_loop"));
}

TEST_F(PlayerDrop, StandingIdleShowsABodyThatWasHidden) {
    auto* sprite = player->GetComponent<SpriteRenderer>();
    pc->_State = State::None;
    pc->Play("Drag");
    game.StepFrames(2);
    sprite->setEnabled(false);  // as the nest leaves it
    pc->GiveControlBack();
    game.StepFrames(2);
    EXPECT_EQ(AnimState(), "Idle");
    EXPECT_TRUE(sprite->enabled());
}

TEST_F(PlayerDrop, TheIdleClipCorrectsATiltBeyondSixtyDegrees) {
    // A kinematic body is not moved by gravity or contacts, so only the code under test can change
    // the tilt set by hand here.
    body->setIsKinematic(true);
    player->transform().setLocalEulerAngles({0, 0, 80});
    pc->Play("LandWalk");
    game.StepSeconds(0.5f);
    EXPECT_NEAR(std::remainder(player->transform().localEulerAngles().z, 360.f), 60, 1e-2f);
    player->transform().setLocalEulerAngles({0, 0, -85});
    pc->Play("Idle");
    game.StepFrames(2);
    // An angle stored as 300 folds to -60, so a lean to the other side is checked with its sign.
    EXPECT_NEAR(std::remainder(player->transform().localEulerAngles().z, 360.f), -60, 1e-2f);
}

}  // namespace
}  // namespace dino::test
