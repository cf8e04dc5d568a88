// Lifting the dinosaur with a finger: the clamped drag step, the pinned dinosaur of an interaction,
// and the release that only the child's control honours.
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

// Compares each axis on its own, so a failure names the axis. The failure is reported inside this
// helper, so callers that loop over cases need a SCOPED_TRACE to tell which case it was.
void ExpectNear(Vector3 a, Vector3 b, float d = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, d);
    EXPECT_NEAR(a.y, b.y, d);
    EXPECT_NEAR(a.z, b.z, d);
}

class PlayerDrag : public PlayerTest {
  protected:
    // The finger lands on the dinosaur's middle; returns where.
    Vector3 Press() {
        // Tests add their offsets to the returned point, not to the dinosaur's position, so an
        // offset of {1, 1} is exactly how far the finger moved.
        const Vector3 at = Position() + Vector3{0, 0.1f, 0};
        Down(0, at);
        return at;
    }
};

// The limit is 0.3, so a step may reach 0.6 across and 0.3 up or down. Each axis is cut by itself:
// {-0.4, 0.8} becomes {-0.4, 0.3}, which changes the direction of the step.
TEST_F(PlayerDrag, ADragStepIsClampedToTwiceTheLimitAcrossAndTheLimitUp) {
    struct Case {
        Vector2 finger;  // world units the finger moves in one frame
        Vector3 moved;
    } cases[] = {
        {{1, 1}, {0.6f, 0.3f, 0}},
        {{-1, -1}, {-0.6f, -0.3f, 0}},
        {{0.5f, 0.25f}, {0.5f, 0.25f, 0}},
        {{-0.4f, 0.8f}, {-0.4f, 0.3f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.finger.x << "," << c.finger.y);
        body->setIsKinematic(true);  // only the drag moves it here
        const Vector3 at = Press();
        // Taken after the press and before the move, so the difference is the drag step alone.
        const Vector3 before = Position();
        Move(0, at + Vector3{c.finger.x, c.finger.y, 0});
        ExpectNear(Position() - before, c.moved);
        ExpectNear(drag->_MoveDelta, c.moved);
        EXPECT_TRUE(drag->_IsMove);
        EXPECT_EQ(pc->_State, State::Drag);
        EXPECT_EQ(AnimState(), "Drag");
        // While held the body has no weight, cannot turn and passes through things; the release
        // must undo the first two, or it would hang in the air or stay stiff.
        EXPECT_EQ(body->gravityScale(), 0.f);
        EXPECT_TRUE(body->freezeRotation());
        EXPECT_TRUE(CollidersTrigger());
        EXPECT_EQ(player->GetComponent<SpriteRenderer>()->sortingOrder, Player_Controller::kHeldLayer);
        Up(0, at + Vector3{c.finger.x, c.finger.y, 0});
        EXPECT_EQ(pc->_State, State::DragEnd);
        EXPECT_FALSE(drag->_IsMove);
        EXPECT_EQ(body->gravityScale(), Player_Controller::kLandGravity);
        EXPECT_FALSE(body->freezeRotation());
        EXPECT_FALSE(pc->_CanControl) << "until a floor or the water takes it";
        // No landing happens in this test, so state, control and place are put back by hand for
        // the next case.
        pc->_State = State::Stop;
        pc->_CanControl = true;
        player->transform().setPosition({0, kStandY, 0});
    }
}

TEST_F(PlayerDrag, APinnedDinosaurStaysPutButStillGoesWeightlessAndEndsTheDrag) {
    // _Move is the pin: with it off, the finger still changes the gravity and the colliders but
    // neither moves the dinosaur nor puts it in Drag.
    drag->_Move = false;
    const Vector3 at = Press();
    const Vector3 before = Position();
    Move(0, at + Vector3{1, 1, 0});
    Move(0, at + Vector3{1.5f, 1.2f, 0});
    EXPECT_NE(pc->_State, State::Drag);
    EXPECT_NEAR(Position().x, before.x, 1e-2f) << "no move";
    // Only a rise is ruled out; a slight sinking is allowed.
    EXPECT_LE(Position().y, before.y + 1e-3f);
    EXPECT_NE(AnimState(), "Drag");
    EXPECT_EQ(body->gravityScale(), 0.f) << "weightless while the finger moves";
    EXPECT_TRUE(CollidersTrigger());
    Up(0, at + Vector3{1.5f, 1.2f, 0});
    EXPECT_EQ(pc->_State, State::DragEnd) << "the drag end has no pin condition";
    EXPECT_EQ(player->GetComponent<SpriteRenderer>()->sortingOrder, Player_Controller::kHeldLayer);
    EXPECT_EQ(body->gravityScale(), Player_Controller::kLandGravity);
    const float y = Position().y;
    // Five frames are a tenth of a second, enough for the restored gravity to show.
    game.StepFrames(5);
    EXPECT_LT(Position().y, y) << "it falls once let go";
}

TEST_F(PlayerDrag, AReleaseUnderSystemControlLeavesThePressOpenUntilTheChildHasControlAgain) {
    const Vector3 at = Press();
    Move(0, at + Vector3{0.5f, 0.5f, 0});
    ASSERT_TRUE(drag->_IsMove);
    // Control is taken away in the middle of a drag, so the release below meets a press that was
    // opened under the child's control.
    pc->_ControlMode = ControlMode::SystemControl;
    Up(0, at + Vector3{0.5f, 0.5f, 0});
    EXPECT_TRUE(drag->isPressed());
    EXPECT_TRUE(drag->_IsMove);
    EXPECT_EQ(body->gravityScale(), 0.f);
    EXPECT_TRUE(pc->_CanControl);
    EXPECT_EQ(pc->_State, State::Drag) << "the drag end is ignored too";

    pc->_ControlMode = ControlMode::PlayerControl;
    // The dinosaur was dragged away from where it was first pressed, so the new press is aimed at
    // where it is now.
    const Vector3 again = Position() + Vector3{0, 0.1f, 0};
    // A press and release by another finger, without a move, is enough to close the old drag,
    // restore the weight and take control away until a landing.
    Down(1, again);
    Up(1, again);
    EXPECT_FALSE(drag->isPressed());
    EXPECT_FALSE(drag->_IsMove);
    EXPECT_EQ(body->gravityScale(), Player_Controller::kLandGravity);
    EXPECT_FALSE(pc->_CanControl);
}

TEST_F(PlayerDrag, UnderSystemControlADragChangesNothing) {
    pc->_ControlMode = ControlMode::SystemControl;
    // Kinematic, so that settling on the floor cannot be mistaken for a drag.
    body->setIsKinematic(true);
    const Vector3 at = Press();
    const Vector3 before = Position();
    Move(0, at + Vector3{1, 1, 0});
    ExpectNear(Position(), before);
    EXPECT_FALSE(drag->_IsMove);
    EXPECT_NE(body->gravityScale(), 0.f);
    EXPECT_FALSE(CollidersTrigger());
    EXPECT_EQ(pc->_State, State::Stop);
}

TEST_F(PlayerDrag, AHeldBodyEasesUpright) {
    body->setIsKinematic(true);
    player->transform().setLocalEulerAngles({0, 0, 40});
    Vector3 at = Press();
    float last = 40;
    for (int i = 0; i < 6; ++i) {
        // The finger swings half a unit left and right in turn, inside the 0.6 limit, so the
        // dinosaur gets a drag step each time but stays about where it was.
        at = at + Vector3{i % 2 ? 0.5f : -0.5f, 0, 0};
        Move(0, at);
        // Brings the angle into -180 to 180, so a turn past upright, say to 350, reads as -10 and
        // fails the check against zero below.
        const float z = std::remainder(player->transform().localEulerAngles().z, 360.f);
        EXPECT_LT(z, last) << "step " << i;
        EXPECT_GE(z, 0.f);
        last = z;
    }
}

TEST_F(PlayerDrag, DragIdlesComeWhileHeldAndNotOtherwise) {
    struct Case {
        int n;
        const char* state;
        bool voice;
    } cases[] = {{2, "DragIdle02", true}, {3, "DragIdle03", false}, {4, "DragIdle04", true}};
    for (const Case& c : cases) {
        // The state is set by hand, with no finger, to ask for each idle directly; numbers 2 and 4
        // come with a voice and 3 is silent.
        pc->_State = State::Drag;
        pc->PlayerDragIdle(c.n);
        EXPECT_EQ(AnimState(), c.state);
        EXPECT_EQ(HeardCount("en_") == 1, c.voice) << c.n;
        game.StepSeconds(2);  // a voice still playing would not start again
        ClearHeard();
    }

    const Vector3 at = Press();
    // From here on a real finger holds it. After this one move the finger rests, and the idle has
    // to come by itself.
    Move(0, at + Vector3{0.5f, 1, 0});
    bool dragIdle = false;
    for (int i = 0; i < 300 && !dragIdle; ++i) {
        game.StepFrames(1);
        // True when the name begins with DragIdle0, so whichever idle is chosen will do.
        dragIdle = AnimState().rfind("DragIdle0", 0) == 0;
    }
    EXPECT_TRUE(dragIdle) << "within six seconds of holding";
    Up(0, at + Vector3{0.5f, 1, 0});
    // The release leaves DragEnd and perhaps a drag idle still playing, so both are reset;
    // otherwise the first frames below could fail on what is left of the hold.
    pc->_State = State::Stop;
    pc->Play("Idle");
    body->setIsKinematic(true);
    for (int i = 0; i < 300; ++i) {
        game.StepFrames(1);
        // ASSERT ends the test on the first wrong frame instead of reporting up to 300 of them.
        ASSERT_NE(AnimState().substr(0, 9), "DragIdle0") << "not held";
    }
}

TEST_F(PlayerDrag, TheBodyPartsFollowTheBodysSortingOrder) {
    // One call sets the body's order, and each part keeps its own distance from it: head and front
    // leg one in front, hind leg and tail one behind, the far legs two behind.
    pc->ChangePlayerSprierLayer(200);
    struct Part {
        const char* child;
        int order;
    } parts[] = {{"", 200},     {"Head", 201},        {"FrontLeg", 201},  {"HindLeg", 199},
                 {"Tail", 199}, {"FarFrontLeg", 198}, {"FarHindLeg", 198}};
    for (const Part& p : parts) {
        // An empty name stands for the body itself, whose renderer sits on the player object.
        const SceneObject* o = *p.child ? player->FindChild(p.child) : player;
        ASSERT_TRUE(o) << p.child;
        EXPECT_EQ(o->GetComponent<SpriteRenderer>()->sortingOrder, p.order) << p.child;
    }
}

TEST_F(PlayerDrag, TiltCorrectionHoldsItWithinSixtyDegrees) {
    struct Case {
        float before, after;
    } cases[] = {{70, 60}, {-75, -60}, {30, 30}, {-60, -60}, {0, 0}};
    // Angles outside the range go to the nearer end and keep their sign, so -75 becomes -60;
    // angles inside it, and -60 itself, stay as they are.
    for (const Case& c : cases) {
        player->transform().setLocalEulerAngles({0, 0, c.before});
        pc->CorrectionRotate();
        // An angle given as 300 is the same tilt as -60, so it is brought to the signed form
        // before comparing.
        EXPECT_NEAR(std::remainder(player->transform().localEulerAngles().z, 360.f), c.after, 1e-3f)
            << c.before;
    }
}

}  // namespace
}  // namespace dino::test
