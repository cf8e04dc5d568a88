// Walking by finger: which way, how long a tap walks, what cancels the end, and what blocks it.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "platform/anim/Animator.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/RigidBody2D.h"
#include "player/Player_Controller.h"

namespace dino::test {
namespace {

// The camera at the origin with size 5 shows y from -5 to 5, so this height is on screen yet well
// above the standing player.
constexpr float kSky = 4;  // fingers this high land on nothing

class PlayerWalk : public PlayerTest {};

TEST_F(PlayerWalk, AFingerLeftOfTheDinosaurWalksLeftAndAnyOtherRight) {
    // The row with an offset of 0 pins down the boundary: only a finger strictly to the left walks
    // left.
    struct Case {
        const char* what;
        float fingerDx;  // from the dinosaur's x
        float startFacing;
        bool left;
    } cases[] = {
        {"left of it", -2, 1, true},
        {"exactly at its x", 0, -1, false},
        {"right of it", 2, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row starts out facing the wrong way, 1 before a walk to the left and -1 before one
        // to the right, so the scale checked below proves that it turned.
        player->transform().setLocalScale({c.startFacing, 1, 1});
        // The player has moved by the time the next row starts, so the finger is placed relative
        // to where it stands now.
        const float x0 = Position().x;
        Down(0, {x0 + c.fingerDx, kSky, 0});
        game.StepFrames(10);
        EXPECT_EQ(pc->_State, State::Walk);
        EXPECT_EQ(pc->_Left, c.left);
        EXPECT_EQ(pc->_Right, !c.left);
        EXPECT_EQ(player->transform().localScale().x, c.left ? -1.f : 1.f);
        EXPECT_EQ(Position().x < x0, c.left) << "moved from " << x0 << " to " << Position().x;
        EXPECT_EQ(AnimState(), "LandWalk");
        EXPECT_TRUE(Heard("dino_walking_loop"));
        Up(0, {x0 + c.fingerDx, kSky, 0});
        // 0.6 s outlasts the half second that a walk goes on after the finger lifts. The next row
        // needs a player at rest and an empty log, hence the fatal check and the clearing.
        game.StepSeconds(0.6f);
        ASSERT_EQ(pc->_State, State::Stop);
        ClearHeard();
    }
}

TEST_F(PlayerWalk, ATapWalksHalfASecondAndANewFingerCancelsTheEnd) {
    Tap({3, kSky, 0});
    // The tap itself takes a frame of 0.02 s, so the checks fall at about 0.46 s and 0.56 s, on
    // either side of the half second.
    game.StepSeconds(0.44f);
    EXPECT_EQ(pc->_State, State::Walk) << "still walking just before half a second";
    game.StepSeconds(0.1f);
    EXPECT_EQ(pc->_State, State::Stop);
    EXPECT_EQ(AnimState(), "Idle");

    Tap({3, kSky, 0});
    game.StepSeconds(0.3f);
    Tap({3, kSky, 0});  // the first end would come 0.2 s from now
    // About 0.74 s have now passed since the first tap and 0.42 s since the second, so Walk can
    // only last if the first timer was dropped. The next 0.14 s brings the second to about 0.56 s.
    game.StepSeconds(0.4f);
    EXPECT_EQ(pc->_State, State::Walk) << "the second finger-down cancelled the first end";
    game.StepSeconds(0.14f);
    EXPECT_EQ(pc->_State, State::Stop) << "half a second after the second tap";
}

TEST_F(PlayerWalk, ADragEndCancelsThePendingEndOfATapWalk) {
    Tap({3, kSky, 0});
    game.StepSeconds(0.2f);
    pc->OnDragEnd();
    EXPECT_EQ(pc->_State, State::DragEnd);
    // DragEnd has to be replaced by Walk for the timer to show: one still pending would turn this
    // Walk into Stop within the half second stepped below.
    pc->_State = State::Walk;  // walking again before the tap's half second is over
    game.StepSeconds(0.5f);
    EXPECT_EQ(pc->_State, State::Walk) << "the tap's end was cancelled";
}

TEST_F(PlayerWalk, TheControllerGoneAloneLeavesFingersAndTimersHarmless) {
    // Only the component is destroyed; the object and its other components stay. The fixture's pc
    // now dangles, so nothing after this line may use it.
    DestroyImmediate(pc);
    Tap({3, kSky, 0});
    game.StepSeconds(10);  // idle timers fire twice or more for the dinosaur's object
    EXPECT_TRUE(player->activeInHierarchy());
}

TEST_F(PlayerWalk, AFingerHeldWalksUntilHalfASecondAfterItLifts) {
    Down(0, {3, kSky, 0});
    // Three times the length of a tap's walk: the half second has to count from the lift, not from
    // the press.
    game.StepSeconds(1.5f);
    EXPECT_EQ(pc->_State, State::Walk);
    Up(0, {3, kSky, 0});
    game.StepSeconds(0.4f);
    EXPECT_EQ(pc->_State, State::Walk);
    game.StepSeconds(0.14f);
    EXPECT_EQ(pc->_State, State::Stop);
}

TEST_F(PlayerWalk, AFingerOnAPropOrOnTheDinosaurDoesNotWalk) {
    Area("Button", "Prop", {3, 3}, {1, 1});
    // Gives the new box a frame in the scene before a finger is put on it.
    game.StepFrames(1);
    for (Vector3 at : {Vector3{3, 3, 0}, Position()}) {
        Tap(at);
        // Five frames are 0.1 s, well inside the half second a tap walks, so a walk started by
        // mistake would still show as Walk here.
        game.StepFrames(5);
        EXPECT_EQ(pc->_State, State::Stop) << at.x << "," << at.y;
    }
    // A finger on the lower body, where the contact trigger lies inside the touch trigger, still
    // lands on the dinosaur itself.
    Tap(Position() + Vector3{0.3f, -0.35f, 0});
    game.StepFrames(5);
    EXPECT_EQ(pc->_State, State::Stop);
}

TEST_F(PlayerWalk, ALimitAreaBlocksOnlyWalksToTheLeft) {
    // The limit leaves the state alone: a finger on the left still leads to Walk, but without
    // movement, clip or footsteps.
    pc->_LimitMove = true;
    const float x0 = Position().x;
    Down(0, {x0 - 3, kSky, 0});
    game.StepSeconds(0.3f);
    EXPECT_EQ(pc->_State, State::Walk);
    EXPECT_NEAR(Position().x, x0, 1e-3f) << "no move";
    EXPECT_EQ(AnimState(), "Idle") << "no walking animation";
    EXPECT_FALSE(Heard("dino_walking_loop")) << "no footsteps";
    Up(0, {x0 - 3, kSky, 0});
    // Lets the blocked walk run out, so that the finger on the right starts from Stop. The log
    // needs no clearing, because the footsteps were just shown not to have started.
    game.StepSeconds(0.6f);

    Down(0, {x0 + 3, kSky, 0});
    game.StepSeconds(0.3f);
    EXPECT_GT(Position().x, x0 + 0.5f) << "walking right is not limited";
    EXPECT_EQ(AnimState(), "LandWalk");
    EXPECT_TRUE(Heard("dino_walking_loop"));
}

TEST_F(PlayerWalk, TheInputLockForcesStopEachStepButKeepsDragEnd) {
    struct Case {
        State before, after;
    } cases[] = {{State::Walk, State::Stop},
                 {State::Drag, State::Stop},
                 {State::Dive, State::Stop},
                 {State::None, State::Stop},
                 {State::DragEnd, State::DragEnd}};
    pc->_Disable = true;
    for (const Case& c : cases) {
        pc->_State = c.before;
        // Both flags are set again for every row, so clearing them is proved for DragEnd too,
        // although that state is kept.
        pc->_Left = pc->_Right = true;
        game.StepFrames(1);
        EXPECT_EQ(pc->_State, c.after) << static_cast<int>(c.before);
        EXPECT_FALSE(pc->_Left || pc->_Right);
    }
    // The last row leaves DragEnd, which the lock does not change, so Stop is set by hand before
    // the finger is tried.
    pc->_State = State::Stop;
    Tap({3, kSky, 0});
    game.StepFrames(3);
    EXPECT_EQ(pc->_State, State::Stop) << "a finger is ignored";
}

TEST_F(PlayerWalk, UnderSystemControlFingersDoNothingButTheStepsStillMoveIt) {
    pc->_ControlMode = ControlMode::SystemControl;
    Tap({3, kSky, 0});
    game.StepFrames(3);
    EXPECT_EQ(pc->_State, State::Stop);

    // An interaction walks it, and parks it in Walk with neither flag.
    const float x0 = Position().x;
    // The state and flags are written directly, as an interaction would do it, because fingers are
    // ignored in this mode. The physics steps then move the player by the flags alone.
    pc->_State = State::Walk;
    pc->_Left = true;
    pc->_Right = false;
    game.StepSeconds(0.5f);
    EXPECT_LT(Position().x, x0 - 0.5f);
    // With both flags false the player stands still, yet the state stays Walk: nothing on this
    // path turns it into Stop, so whoever parked it has to do that.
    pc->_Left = false;
    const float parked = Position().x;
    game.StepSeconds(0.5f);
    EXPECT_NEAR(Position().x, parked, 1e-2f);
    EXPECT_EQ(pc->_State, State::Walk);
    EXPECT_TRUE(Heard("dino_walking_loop"));
}

// A call needs the land idle, the land walk and the player's control all at once. Each refused row
// breaks exactly one of the three, so a dropped condition shows up in its own row.
TEST_F(PlayerWalk, ATapOnTheDinosaurCallsOnlyWhenItStandsOnLand) {
    struct Case {
        const char* what;
        IdleState idle;
        WalkState walk;
        ControlMode mode;
        bool calls;
    } cases[] = {
        {"standing on land", IdleState::LandIdle, WalkState::LandWalk, ControlMode::PlayerControl, true},
        {"floating", IdleState::SwimIdle, WalkState::LandWalk, ControlMode::PlayerControl, false},
        {"swimming", IdleState::LandIdle, WalkState::SwimWalk, ControlMode::PlayerControl, false},
        {"in an interaction", IdleState::LandIdle, WalkState::LandWalk, ControlMode::SystemControl, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pc->_IdleState = c.idle;
        pc->_WalkState = c.walk;
        pc->_ControlMode = c.mode;
        pc->_State = State::Stop;
        // OnClick is called directly and checked without stepping a frame, so the clip and the
        // voice must both start inside the call.
        pc->OnClick();
        EXPECT_EQ(AnimState() == "Player_MouthCall", c.calls);
        EXPECT_EQ(HeardCount("en_") == 1, c.calls);
        // Returning to Idle and waiting 1.5 s ends the call just made; without this, the next row
        // could still find its clip or its voice.
        pc->Play("Idle");
        game.StepSeconds(1.5f);
        ClearHeard();
    }
}

TEST_F(PlayerWalk, GivingControlBackStandsItStillAndIdle) {
    pc->_ControlMode = ControlMode::SystemControl;
    pc->_State = State::Walk;
    pc->_Right = true;
    // Three frames of walking to the right first, so that there is a moving state, a flag and a
    // clip for GiveControlBack to undo.
    game.StepFrames(3);
    pc->GiveControlBack();
    game.StepFrames(1);
    EXPECT_EQ(pc->_ControlMode, ControlMode::PlayerControl);
    EXPECT_EQ(pc->_State, State::Stop);
    EXPECT_EQ(AnimState(), "Idle");
    EXPECT_FALSE(pc->_Left || pc->_Right);
    EXPECT_EQ(Player_Controller::Find(), pc);
}

}  // namespace
}  // namespace dino::test
