// The mother's nest: the hatching of the first run, the mother's idles, and the jump to play with
// her from the nearer jump point.
#include <gtest/gtest.h>

#include <cmath>

#include "NestFixture.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "interactions/group1/PlayerBorn.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/ui/UIEventListener.h"
#include "player/Player_Controller.h"
#include "player/camera/CameraFollow.h"

namespace dino::test {
namespace {

using PlayerBornTest = NestTest;

SceneObject& Button(PlayerBorn& b) {
    return *b._Button;
}

// The dinosaur at (x, its standing height), at rest.
void Teleport(Player_Controller& pc, float x) {
    // Only x changes; y and z are read back. The dinosaur must therefore already stand on the
    // floor, which is why callers step half a second before using this.
    Vector3 p = pc.transform().position();
    pc.transform().setPosition({x, p.y, p.z});
}

TEST_F(PlayerBornTest, FirstRunHidesTheDinosaurUntilTheHatchingGivesControlBack) {
    LoadNest(true, {6, 0.7f, 0});
    const Vector3 bornPos = born->_BornPos->position();

    EXPECT_TRUE(DinosaurHidden());
    // The next test loads the same start at x 6 and finds the dinosaur still there, so being at
    // the nest here comes from the first-run set-up.
    EXPECT_NEAR(player->transform().position().x, bornPos.x, 1e-4f) << "waits at the nest";
    EXPECT_EQ(player->transform().localScale().x, -1) << "facing left";
    EXPECT_EQ(pc->_ControlMode, ControlMode::SystemControl);
    EXPECT_EQ(pc->_State, State::None);
    EXPECT_FALSE(follow->_IsFollow);
    EXPECT_FALSE(Button(*born).activeSelf());
    ASSERT_TRUE(born->_LoadBorn) << "the hatching object arrived";
    EXPECT_TRUE(born->_LoadBorn->transform().IsChildOf(born->_BornParent->transform()));
    EXPECT_FALSE(born->_Egg->activeSelf()) << "the load object brings its own egg";
    AudioSource* forest = App::MgrAudio()->GetAudio("nature_forest_loop");
    ASSERT_TRUE(forest);
    EXPECT_FLOAT_EQ(forest->volume, 0.3f);

    // Gathered over every sampled step, so a single frame with the dinosaur visible is enough to
    // turn it false for good.
    bool hiddenAllAlong = true;
    ASSERT_TRUE(StepUntilControlBack(6, [&] {
        // The order of the conditions matters: the load object is released at the end, so it is
        // tested before its Animator is read. The last tenth of the clip is not sampled, which
        // leaves room for the change from the double to the real dinosaur.
        if (!InControl() && born->_LoadBorn &&
            born->_LoadBorn->GetComponent<Animator>()->normalizedTime() < 0.9f)
            hiddenAllAlong = hiddenAllAlong && DinosaurHidden();
    }));
    EXPECT_TRUE(hiddenAllAlong) << "the hatching double is the only dinosaur to be seen";

    // The hand-over is checked one frame after control returns, so work finished in that following
    // frame, such as the release, counts as done.
    game.StepFrames(1);
    EXPECT_TRUE(DinosaurShown());
    EXPECT_NEAR(player->transform().position().x, bornPos.x, 0.05f);
    EXPECT_FALSE(pc->_Left || pc->_Right);
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_FALSE(born->_LoadBorn) << "released";
    EXPECT_TRUE(Button(*born).activeSelf());
    EXPECT_TRUE(born->m_ButtonCo->enabled()) << "the hint is tappable once the hatching is over";
    EXPECT_TRUE(born->m_MotherIdle);
}

TEST_F(PlayerBornTest, NotFirstRunLeavesTheDinosaurWhereItIsAndTheEggAway) {
    LoadNest(false, {6, 0.7f, 0});
    EXPECT_FALSE(born->_Egg->activeSelf());
    EXPECT_FALSE(born->_LoadBorn);
    EXPECT_TRUE(InControl());
    EXPECT_NEAR(player->transform().position().x, 6, 0.05f);
    EXPECT_TRUE(born->m_MotherIdle);
}

// The nearer jump point wins; as near as each other, the right one.
TEST_F(PlayerBornTest, WalksToTheNearerJumpPointAndTheRightOneOnATie) {
    struct Case {
        float offset;  // from the middle between the two points
        bool left;
    };
    // With the points at -4 and 4, an offset of -0.5 is 3.5 from the left one and 4.5 from the
    // right, so left wins; 0.5 is the mirror image. At 0 both are 4 away and the right one is
    // expected.
    for (Case c : {Case{-0.5f, true}, Case{0, false}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.offset);
        LoadNest(false, {0, 0.7f, 0});
        game.StepSeconds(0.5f);  // standing on the floor
        // The points are placed evenly about x 0, so a case's offset is also the dinosaur's x.
        // Each keeps its own height.
        born->_LeftJumpPos->setPosition({-4, born->_LeftJumpPos->position().y, 0});
        born->_RightJumpPos->setPosition({4, born->_RightJumpPos->position().y, 0});
        Teleport(*pc, c.offset);

        born->OnClickButtonEvent();
        // No frame is stepped between the click and these checks: the side, the open walk and the
        // direction flags must be set by the call itself.
        EXPECT_EQ(born->m_IsLeftPos, c.left);
        EXPECT_TRUE(born->m_Open);
        EXPECT_EQ(pc->_Left, c.left);
        EXPECT_EQ(pc->_Right, !c.left);
        ASSERT_TRUE(game.StepUntil([&] { return !born->m_Open; }, 8));
        const Transform& point = c.left ? *born->_LeftJumpPos : *born->_RightJumpPos;
        EXPECT_NEAR(player->transform().position().x, point.position().x, 1e-3f);
        EXPECT_EQ(player->transform().localScale().x, c.left ? 1 : -1) << "facing the mother";
    }
}

// Dropped or walking, standing or parked: a tap on the hint is always taken.
TEST_F(PlayerBornTest, TapOnTheHintStartsWhateverTheDinosaurIsDoing) {
    for (State s : {State::Stop, State::Walk, State::DragEnd, State::None}) {
        SCOPED_TRACE(static_cast<int>(s));
        LoadNest(false, {-1, 0.7f, 0});
        game.StepSeconds(0.5f);
        // Forced right before the tap with no step between, so the player's own update cannot
        // replace the state under test.
        pc->_State = s;
        // Goes through the button's listener instead of calling the handler directly, so the
        // hook-up of the hint is tested as well.
        UIEventListener::Get(Button(*born)).onClick.Invoke();
        EXPECT_EQ(pc->_ControlMode, ControlMode::SystemControl);
        EXPECT_TRUE(born->m_Open);
        EXPECT_FALSE(born->m_ButtonCo->enabled());
    }
}

// Dropped onto the shown hint: the play starts a second later, without a tap.
TEST_F(PlayerBornTest, DropOntoTheHintStartsThePlayASecondLater) {
    LoadNest(false, {0, 0.7f, 0});
    game.StepSeconds(0.5f);
    auto* body = player->GetComponent<RigidBody2D>();
    // Held still where the feet are in the start area and the body covers the button.
    const Vector3 button = Button(*born).transform().position();
    // Without gravity and speed the body stays where it is put while frames are stepped; otherwise
    // it would fall away from the button before the drop is noticed.
    body->setGravityScale(0);
    body->setVelocity({0, 0});
    player->transform().setPosition({button.x, button.y - 1.1f, 0});
    pc->_State = State::DragEnd;
    ASSERT_TRUE(game.StepUntil([&] { return !born->m_OpenPassiveTrigger; }, 1)) << "the drop was noticed";
    EXPECT_EQ(pc->_ControlMode, ControlMode::SystemControl);
    EXPECT_FALSE(born->m_Open) << "not before a second has passed";
    // Either sign of a start will do, since a short walk may already be over and the jump object
    // loaded. The 1.2 s limit covers the one-second delay with a little to spare.
    ASSERT_TRUE(game.StepUntil([&] { return born->m_Open || bool(born->_LoadJump); }, 1.2f));
    EXPECT_FALSE(born->m_IsLeftPos) << "the right point is the nearer one";
}

TEST_F(PlayerBornTest, JumpRoundTripEndsAtTheBornPosWithControlBack) {
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        LoadNest(false, {0, 0.7f, 0});
        game.StepSeconds(0.5f);
        // Taken after the load, because each pass builds the nest anew and a reference from the
        // previous pass would be stale.
        const Transform& point = left ? *born->_LeftJumpPos : *born->_RightJumpPos;
        // Starts 1.5 beyond the point on its outer side, so that point is the nearer one and there
        // is a real walk before the jump.
        Teleport(*pc, point.position().x + (left ? -1.5f : 1.5f));
        born->OnClickButtonEvent();
        ASSERT_TRUE(game.StepUntil([&] { return bool(born->_LoadJump); }, 8)) << "walked there and jumped";
        const SceneObject& parent = left ? *born->_JumpLeftParent : *born->_JumpRightParent;
        EXPECT_TRUE(born->_LoadJump->transform().IsChildOf(parent.transform()));
        EXPECT_FALSE(player->activeSelf()) << "the double plays in its place";
        EXPECT_FALSE(follow->_IsFollow);

        ASSERT_TRUE(StepUntilControlBack(6));
        game.StepFrames(1);
        EXPECT_TRUE(player->activeSelf());
        EXPECT_NEAR(player->transform().position().x, born->_BornPos->position().x, 0.05f);
        EXPECT_EQ(player->transform().localScale().x, -1);
        EXPECT_FALSE(pc->_Left || pc->_Right);
        EXPECT_FALSE(born->_LoadJump) << "released";
        EXPECT_TRUE(follow->_IsFollow);
        EXPECT_TRUE(born->m_OpenPassiveTrigger);
    }
}

// Primes the idle timer so that an ungated idle would start within one step.
void Prime(PlayerBorn& b) {
    b.m_TempTime = b.n;
}

TEST_F(PlayerBornTest, MotherIdlesOnlyWhileHerHeadIsOnScreen) {
    LoadNest(false, {6, 0.7f, 0});
    ASSERT_TRUE(game.StepUntil([&] { return MotherState() == "Player_MotherIdle"; }, 2.5f))
        << "her first idle comes after 2 s";
    EXPECT_GE(born->n, 8);
    EXPECT_LE(born->n, 14);
    // Her first idle has to be over before the off-screen check, or its remainder would be taken
    // for a new one.
    ASSERT_TRUE(game.StepUntil([&] { return MotherState() == "Idle"; }, 4));

    // Following is switched off first; a following camera would be drawn back towards the
    // dinosaur.
    follow->_IsFollow = false;
    camera->transform().setPosition({200, 2, -10});
    // Lets the new view take effect before the timer is primed. Primed earlier, she could start an
    // idle while still counted as on screen.
    game.StepFrames(2);
    Prime(*born);
    EXPECT_FALSE(game.StepUntil([&] { return MotherState() == "Player_MotherIdle"; }, 3))
        << "she does not idle off screen";

    camera->transform().setPosition({0, 2, -10});
    // The timer is not primed again, so an idle within half a second shows that the time off
    // screen did not reset it.
    EXPECT_TRUE(game.StepUntil([&] { return MotherState() == "Player_MotherIdle"; }, 0.5f))
        << "back on screen, the waiting time goes on";
}

TEST_F(PlayerBornTest, MotherDoesNotIdleWhileTheDinosaurPlaysWithHer) {
    LoadNest(false, {0, 0.7f, 0});
    game.StepSeconds(0.5f);
    Teleport(*pc, born->_RightJumpPos->position().x);
    born->OnClickButtonEvent();  // within reach: arrives at once
    // Standing on the point already, the walk is over within the click itself, with no frame
    // stepped.
    ASSERT_FALSE(born->m_Open);
    bool idled = false;
    ASSERT_TRUE(StepUntilControlBack(6, [&] {
        // Primed anew at each step, so only the play itself can hold the idle back. Steps with
        // control back are left out, as she may idle again then.
        if (!InControl()) {
            Prime(*born);
            idled = idled || MotherState() == "Player_MotherIdle";
        }
    }));
    EXPECT_FALSE(idled);
}

TEST_F(PlayerBornTest, LimitCameraKeepsTheTargetInsideTheFollowBounds) {
    LoadNest(false);
    const Vector2 lo = follow->_MinXAndY, hi = follow->_MaxXAndY;
    struct Case {
        Vector3 target;
        float x, y;
    };
    // One target is below both lower bounds, one above both upper bounds, and one inside. A target
    // at lo.x - 3 must come out as lo.x, while (1.5, 2.5) must pass unchanged, which needs that
    // point to lie within the nest's bounds.
    for (Case c : {Case{{lo.x - 3, lo.y - 1, 0}, lo.x, lo.y}, Case{{hi.x + 3, hi.y + 1, 0}, hi.x, hi.y},
                   Case{{1.5f, 2.5f, 0}, 1.5f, 2.5f}}) {
        SceneObject* t = SceneObject::Create("target");
        t->transform().setPosition(c.target);
        born->LimitCamera(t->transform());
        EXPECT_FLOAT_EQ(born->X, c.x);
        EXPECT_FLOAT_EQ(born->Y, c.y);
    }
}

}  // namespace
}  // namespace dino::test
