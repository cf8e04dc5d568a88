/*
 * Drives the Motion calls through an engine with a fixed 1/8 s frame and compares the transforms
 * with values worked out by hand. The tests mostly start motions on a scene object, step the
 * frames, and look at it part-way and again well after the end. Between them they hold the rules
 * callers rely on: relative motions add up, a new MoveTo takes over from the running one, and a
 * motion that is stopped or replaced does not call its completion.
 */
#include "MotionFixture.h"
#include "platform/motion/Motion.h"
#include "platform/object/Script.h"
#include "platform/object/World.h"
#include "platform/time/Sequence.h"

using namespace dino;

namespace {

Vector3 Pos(SceneObject* o) {
    return o->transform().position();
}
float AngleZ(SceneObject* o) {
    return o->transform().eulerAngles().z;
}
const MotionOptions kLinear{.ease = EaseType::Linear};

using MotionTests = MotionTest;

}  // namespace

TEST_F(MotionTests, MoveByFollowsItsEasingAndCompletesOnce) {
    SceneObject* o = Obj();
    o->transform().setPosition({1, 1, 0});
    int done = 0;
    Motion::MoveBy(*o, {0, 2, 0}, 1, {.ease = EaseType::EaseOutQuad, .onComplete = [&] { ++done; }});
    engine.RunFrames(4);
    // Four frames are half of the second, where the out quad curve has already covered 0.75 of the
    // way.
    EXPECT_FLOAT_EQ(Pos(o).y, 1 + 2 * 0.75f);
    EXPECT_TRUE(Motion::IsMoving(*o));
    // Runs two seconds past the end, so a second completion would show in the count.
    RunTo(3);
    EXPECT_FLOAT_EQ(Pos(o).y, 3);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Motion::IsMoving(*o));
}

TEST_F(MotionTests, RelativeMovesAddUpWithEachOtherAndWithOtherMovement) {
    SceneObject* o = Obj();
    Motion::MoveBy(*o, {2, 0, 0}, 1, kLinear);
    Motion::MoveBy(*o, {1, 0, 0}, 0.5f, kLinear);
    engine.RunFrames(2);
    // After 0.25 s the first move has done a quarter of 2 and the second a half of 1. Neither
    // replaces the other, because each adds only its own offset.
    EXPECT_FLOAT_EQ(Pos(o).x, 0.5f + 0.5f);
    o->transform().setPosition(Pos(o) + Vector3{10, 0, 0});  // a push from elsewhere stays
    RunTo(2);
    // 2 + 1 from the moves and 10 from the push. A move that wrote absolute positions would lose
    // the push.
    EXPECT_NEAR(Pos(o).x, 13, 1e-5f);
}

namespace {
// A container bounced up and back down, each leg waited out by a sequence.
struct Bouncer : Script {
    float y = 1.5f, time = 0.5f;
    bool finished = false;
    Co Bounce() {
        Motion::MoveBy(gameObject(), {0, y, 0}, time * 0.5f, {.ease = EaseType::EaseOutQuad});
        co_await WaitSeconds(time * 0.5f);
        // The legs use different easings, but their full offsets are equal and opposite, so they
        // cancel once both have ended.
        Motion::MoveBy(gameObject(), {0, -y, 0}, time * 0.5f, {.ease = EaseType::EaseInCubic});
        co_await WaitSeconds(time * 0.5f);
        finished = true;
    }
    void Start() override { StartSequence(Bounce()); }
};
}  // namespace

TEST_F(MotionTests, AnUpAndDownBounceComesBackToItsStart) {
    SceneObject* o = Obj();
    o->transform().setPosition({3, -2, 0});
    auto* b = o->AddComponent<Bouncer>();
    RunTo(0.375f);
    EXPECT_GT(Pos(o).y, -2 + 1.4f) << "near the top";
    RunTo(2);
    EXPECT_TRUE(b->finished);
    EXPECT_NEAR(Pos(o).y, -2, 1e-5f);
    EXPECT_EQ(Pos(o).x, 3);
}

TEST_F(MotionTests, ANewMoveToReplacesTheRunningOneAndStartsFromWhereItIs) {
    SceneObject* o = Obj();
    int firstDone = 0;
    Motion::MoveTo(*o, {4, 0, 0}, 1, {.ease = EaseType::Linear, .onComplete = [&] { ++firstDone; }});
    engine.RunFrames(4);
    ASSERT_FLOAT_EQ(Pos(o).x, 2);
    Motion::MoveTo(*o, {2, 2, 0}, 1, kLinear);
    engine.RunFrames(4);
    // The new move runs from (2, 0) to (2, 2), so x stands still while y is half-way.
    EXPECT_FLOAT_EQ(Pos(o).x, 2);
    EXPECT_FLOAT_EQ(Pos(o).y, 1);
    RunTo(3);
    EXPECT_EQ(Pos(o), (Vector3{2, 2, 0}));
    EXPECT_EQ(firstDone, 0) << "a replaced motion never completes";
}

TEST_F(MotionTests, LocalSpaceMovesInTheParentsCoordinates) {
    SceneObject* parent = Obj("parent");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setLocalScale({2, 2, 2});
    SceneObject* o = Obj("child", parent);
    Motion::MoveTo(*o, {1, 0, 0}, 1, {.ease = EaseType::Linear, .space = MotionSpace::Local});
    RunTo(2);
    EXPECT_EQ(o->transform().localPosition(), (Vector3{1, 0, 0}));
    // Local x of 1 is doubled by the parent's scale and shifted by its position: 10 + 2 x 1.
    EXPECT_FLOAT_EQ(Pos(o).x, 12);
}

TEST_F(MotionTests, RotateToTurnsTheShortWayRound) {
    SceneObject* o = Obj();
    o->transform().setEulerAngles({0, 0, 350});
    Motion::RotateTo(*o, {0, 0, 10}, 1, kLinear);
    engine.RunFrames(4);
    // From 350 to 10 is 20 degrees up through 360, so half-way is 0. The long way would be at 180
    // here.
    EXPECT_TRUE(AngleNear(AngleZ(o), 0));
    RunTo(2);
    EXPECT_TRUE(AngleNear(AngleZ(o), 10));
}

TEST_F(MotionTests, RelativeRotationsAddUpAndMayTurnMoreThanOnce) {
    SceneObject* o = Obj();
    Motion::RotateBy(*o, {0, 0, 90}, 1, kLinear);
    Motion::RotateBy(*o, {0, 0, 90}, 0.5f, kLinear);
    engine.RunFrames(2);
    // A quarter of the first 90 and half of the second.
    EXPECT_TRUE(AngleNear(AngleZ(o), 22.5f + 45));
    RunTo(2);
    EXPECT_TRUE(AngleNear(AngleZ(o), 180));

    SceneObject* spinner = Obj("spinner");
    // The clock already stands at 2 s, so the times below are counted from here.
    float t0 = Time::time();
    Motion::RotateBy(*spinner, {0, 0, 720}, 1, kLinear);
    RunTo(t0 + 0.375f);
    // 720 x 0.375 = 270. The two full turns are kept, where a short way round would cut them to
    // nothing.
    EXPECT_TRUE(AngleNear(AngleZ(spinner), 270));
    RunTo(t0 + 2);
    EXPECT_TRUE(AngleNear(AngleZ(spinner), 0));
}

TEST_F(MotionTests, RotateUpdateClosesAFractionOfTheGapPerCall) {
    SceneObject* o = Obj();
    engine.RunFrames(1);  // the frame delta the calls read: 0.125 s, a quarter of 0.5 s
    float gap = 90;
    // No frame runs between the calls, so each reads the same delta and leaves three quarters of
    // the gap: 90, 67.5, 50.6 and so on.
    for (int i = 0; i < 6; ++i) {
        Motion::RotateUpdate(*o, {0, 0, 90}, 0.5f);
        gap *= 0.75f;
        EXPECT_TRUE(AngleNear(AngleZ(o), 90 - gap)) << "call " << i;
    }
    // The gap shrinks by a factor and is not closed in one go, so many calls are needed to get
    // within the tolerance.
    for (int i = 0; i < 40; ++i) Motion::RotateUpdate(*o, {0, 0, 90}, 0.5f);
    EXPECT_TRUE(AngleNear(AngleZ(o), 90, 0.01f));

    // The short way: from 10 toward 350 is 20 degrees down.
    o->transform().setEulerAngles({0, 0, 10});
    // A quarter of those 20 degrees is 5, which takes 10 down to 5.
    Motion::RotateUpdate(*o, {0, 0, 350}, 0.5f);
    EXPECT_TRUE(AngleNear(AngleZ(o), 5));

    Time::setTimeScale(0);
    // A frame has to run so that the delta read by the next call was measured with the time scale
    // at zero.
    engine.RunFrames(1);
    Motion::RotateUpdate(*o, {0, 0, 350}, 0.5f);
    EXPECT_TRUE(AngleNear(AngleZ(o), 5)) << "game time: nothing turns while paused";
}

TEST_F(MotionTests, StartValuesAreReadWhenTheDelayEnds) {
    SceneObject* o = Obj();
    Motion::MoveTo(*o, {4, 0, 0}, 1, {.ease = EaseType::Linear, .delay = 0.25f});
    engine.RunFrames(1);
    o->transform().setPosition({2, 0, 0});
    engine.RunFrames(1);  // starts here, from 2
    EXPECT_EQ(Pos(o).x, 2);
    engine.RunFrames(4);
    // Half-way from 2 to 4. Had the start been read at the call, it would be half-way from 0,
    // which is 2.
    EXPECT_FLOAT_EQ(Pos(o).x, 3);
}

TEST_F(MotionTests, StopEndsEveryMotionWhereItStandsWithoutCallbacks) {
    SceneObject* o = Obj();
    int done = 0;
    Motion::MoveBy(*o, {4, 0, 0}, 1, {.ease = EaseType::Linear, .onComplete = [&] { ++done; }});
    Motion::RotateTo(*o, {0, 0, 90}, 1, {.onComplete = [&] { ++done; }});
    engine.RunFrames(2);
    // A move and a rotation are both running here, and the one call ends both.
    Motion::Stop(*o);
    RunTo(2);
    EXPECT_FLOAT_EQ(Pos(o).x, 1);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(Motion::IsMoving(*o));
}

TEST_F(MotionTests, AnInactiveObjectsMotionWaitsAndCarriesOn) {
    SceneObject* o = Obj();
    Motion::MoveBy(*o, {4, 0, 0}, 1, kLinear);
    engine.RunFrames(2);
    o->SetActive(false);
    // Long enough for the move to finish if inactive time counted.
    engine.RunFrames(8);
    o->SetActive(true);
    engine.RunFrames(2);
    // Four active frames out of the eight that the move needs.
    EXPECT_FLOAT_EQ(Pos(o).x, 2);
}

TEST_F(MotionTests, RealTimeMotionsIgnoreTheTimeScale) {
    SceneObject* game = Obj("game");
    SceneObject* real = Obj("real");
    Motion::MoveBy(*game, {1, 0, 0}, 1, kLinear);
    Motion::MoveBy(*real, {1, 0, 0}, 1, {.ease = EaseType::Linear, .ignoreTimeScale = true});
    Time::setTimeScale(0);
    engine.RunFrames(4);
    EXPECT_EQ(Pos(game).x, 0);
    EXPECT_FLOAT_EQ(Pos(real).x, 0.5f);
}

TEST_F(MotionTests, LoopingMovesRestartOrComeBack) {
    SceneObject* looping = Obj("loop");
    SceneObject* pingpong = Obj("pingpong");
    Motion::MoveTo(*looping, {4, 0, 0}, 1, {.ease = EaseType::Linear, .loop = LoopType::Loop});
    Motion::MoveTo(*pingpong, {4, 0, 0}, 1, {.ease = EaseType::Linear, .loop = LoopType::PingPong});
    // In the middle of a pass the two styles agree, so the later times are off-centre to tell them
    // apart.
    RunTo(1.5f);
    EXPECT_FLOAT_EQ(Pos(looping).x, 2);
    EXPECT_FLOAT_EQ(Pos(pingpong).x, 2);
    RunTo(2.25f);
    EXPECT_FLOAT_EQ(Pos(looping).x, 1);
    EXPECT_FLOAT_EQ(Pos(pingpong).x, 1);
    RunTo(2.75f);
    EXPECT_FLOAT_EQ(Pos(looping).x, 3);
    EXPECT_FLOAT_EQ(Pos(pingpong).x, 3);
    RunTo(3.25f);
    // A quarter into the fourth second the loop is at 1 on a new pass, while the ping-pong is on
    // its way back at 4 - 1 = 3.
    EXPECT_FLOAT_EQ(Pos(looping).x, 1);
    EXPECT_FLOAT_EQ(Pos(pingpong).x, 3);
}

TEST_F(MotionTests, ACompletionCallbackMayChainOrDestroyTheObject) {
    SceneObject* o = Obj("chained");
    SceneObject* doomed = Obj("doomed");
    // The next move starts on the same object from inside the completion of the last, so finishing
    // the old one must not remove the new one.
    Motion::MoveTo(*o, {1, 0, 0}, 0.5f, {.ease = EaseType::Linear, .onComplete = [o] {
                                             Motion::MoveTo(*o, {1, 1, 0}, 0.5f, kLinear);
                                         }});
    Motion::MoveBy(*doomed, {1, 0, 0}, 0.25f, {.ease = EaseType::Linear, .onComplete = [doomed] {
                                                   World::current->DestroyImmediate(doomed);
                                               }});
    // The Ref turns empty when its object is destroyed, which lets the test ask without touching
    // the dead pointer.
    Ref<SceneObject> gone = doomed;
    RunTo(2);
    EXPECT_FALSE(gone);
    EXPECT_EQ(Pos(o), (Vector3{1, 1, 0}));
}
