/*
 * Covers movement along a list of points, first the path geometry alone and then objects
 * travelling on it. MotionPath is addressed by distance from its start, and that is what makes the
 * later checks easy to work out: with linear easing, time turns into distance and distance into a
 * point. The object tests use straight segments, while the curved paths are tested for smoothness
 * and even pace.
 */
#include <vector>

#include "MotionFixture.h"
#include "platform/motion/Motion.h"
#include "platform/motion/MotionPath.h"
#include "platform/object/World.h"

using namespace dino;

namespace {

Vector3 Pos(SceneObject* o) {
    return o->transform().position();
}
float AngleZ(SceneObject* o) {
    return o->transform().eulerAngles().z;
}
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Right 3, then up 4.
const std::vector<Vector3> kElbow{{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};
const std::vector<Vector3> kWiggle{{0, 0, 0}, {2, 3, 0}, {5, 1, 0}, {7, 4, 0}};

using PathTests = MotionTest;

}  // namespace

TEST(MotionPathGeometry, StraightSegmentsAreAddressedByDistance) {
    MotionPath p(kElbow, false);
    // The legs are 3 and 4 long, so distance 5 lies 2 units up the second one, at (3, 2).
    EXPECT_FLOAT_EQ(p.length(), 7);
    EXPECT_FLOAT_EQ(p.DistanceAtPoint(1), 3);
    ExpectNear(p.PointAt(5), {3, 2, 0});
    ExpectNear(p.PointAt(1), {1, 0, 0});
    ExpectNear(p.DirectionAt(1), {1, 0, 0});
    ExpectNear(p.DirectionAt(5), {0, 1, 0});
    // Distances outside the path are held at its ends.
    ExpectNear(p.PointAt(-1), kElbow.front());
    ExpectNear(p.PointAt(99), kElbow.back());
}

TEST(MotionPathGeometry, ACurvePassesThroughEveryPointAtAnEvenPace) {
    MotionPath p(kWiggle, true);
    float chords = 0;
    for (size_t i = 0; i < kWiggle.size(); ++i) {
        ExpectNear(p.PointAt(p.DistanceAtPoint(i)), kWiggle[i]);
        if (i > 0) chords += Vector3::Distance(kWiggle[i - 1], kWiggle[i]);
    }
    // A curve that bends through the points must be longer than the straight lines between them.
    EXPECT_GT(p.length(), chords);
    // Equal steps of distance are equal steps in space (within the arc-length table's error).
    for (float s = 0; s + 0.1f < p.length(); s += 0.7f)
        EXPECT_NEAR(Vector3::Distance(p.PointAt(s), p.PointAt(s + 0.1f)), 0.1f, 0.002f) << "at " << s;
}

TEST(MotionPathGeometry, AClosedCurveHasNoKinkWhereItJoins) {
    // The first point repeated at the end is what closes the path.
    MotionPath p({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}}, true);
    Vector3 leaving = p.DirectionAt(0), arriving = p.DirectionAt(p.length());
    // The dot product of two unit directions is 1 when they agree; 0.999 allows less than 3
    // degrees between them.
    EXPECT_GT(Vector3::Dot(leaving, arriving), 0.999f);
}

TEST_F(PathTests, BySpeedTheTimeFollowsTheLength) {
    SceneObject* o = Obj();
    int done = 0;
    // The duration is 0 and the speed sets the time instead: 10 units at 2 per second take 5 s.
    Motion::MoveToPath(
        *o, {{0, 0, 0}, {10, 0, 0}}, 0,
        {.ease = EaseType::Linear, .speed = 2, .curved = false, .onComplete = [&] { ++done; }});
    RunTo(2.5f);
    ExpectNear(Pos(o), {5, 0, 0});
    // The last frame before the end, so the callback is caught neither early nor late.
    RunTo(4.875f);
    EXPECT_EQ(done, 0);
    RunTo(5);
    EXPECT_EQ(done, 1);
    ExpectNear(Pos(o), {10, 0, 0});
}

TEST_F(PathTests, ByTimeOneTraversalTakesTheGivenSeconds) {
    SceneObject* o = Obj();
    Motion::MoveToPath(*o, kElbow, 2, {.ease = EaseType::Linear, .curved = false});
    RunTo(1);
    // Half of the 7 units is 3.5: the 3 to the right and 0.5 up.
    ExpectNear(Pos(o), {3, 0.5f, 0});
}

TEST_F(PathTests, OrientToPathPointsThePlusXAxisAlongTheTravel) {
    SceneObject* o = Obj();
    // 7 units in 7 s make one unit per second, so on the way out the time is also the distance.
    Motion::MoveToPath(
        *o, kElbow, 7,
        {.ease = EaseType::Linear, .loop = LoopType::PingPong, .orientToPath = true, .curved = false});
    struct Check {
        float time, angle;
        Vector3 at;
    };
    // On the way back the distance is 14 minus the time: 9 s gives 5, and 12.5 s gives 1.5. The
    // angle turns by 180 degrees against the way out. Times must rise, since RunTo cannot go back.
    const Check checks[] = {
        {1, 0, {1, 0, 0}},           // right
        {5, 90, {3, 2, 0}},          // up
        {9, 270, {3, 2, 0}},         // coming back down
        {12.5f, 180, {1.5f, 0, 0}},  // and back left
    };
    for (const Check& c : checks) {
        RunTo(c.time);
        ExpectNear(Pos(o), c.at);
        EXPECT_TRUE(AngleNear(AngleZ(o), c.angle)) << "at " << c.time << " s";
    }
}

TEST_F(PathTests, MoveToPathApproachesOnceThenLoopsOverThePoints) {
    SceneObject* o = Obj();
    o->transform().setPosition({-4, 0, 0});
    // The approach from -4 adds 4 units to the first pass only, which takes 4 s at speed 2. Later
    // passes cover the 4 units between the points in 2 s.
    Motion::MoveToPath(
        *o, {{0, 0, 0}, {4, 0, 0}}, 0,
        {.ease = EaseType::Linear, .loop = LoopType::Loop, .speed = 2, .moveToPath = true, .curved = false});
    RunTo(1);
    ExpectNear(Pos(o), {-2, 0, 0});
    RunTo(3);
    ExpectNear(Pos(o), {2, 0, 0});
    RunTo(4.5f);  // the second pass: the points alone, from the first one
    ExpectNear(Pos(o), {1, 0, 0});
    // One whole pass of 2 s after the last check, so the object is at the same place again.
    RunTo(6.5f);
    ExpectNear(Pos(o), {1, 0, 0});
}

TEST_F(PathTests, WithoutMoveToPathTheObjectStartsOnTheFirstPoint) {
    SceneObject* o = Obj();
    o->transform().setPosition({-4, 0, 0});
    Motion::MoveToPath(*o, {{0, 0, 0}, {4, 0, 0}}, 0,
                       {.ease = EaseType::Linear, .speed = 2, .curved = false});
    engine.RunFrames(1);  // one frame at 2 units per second from the first point, not from -4
    ExpectNear(Pos(o), {0.25f, 0, 0});
}

TEST_F(PathTests, LocalSpacePathsAndTransformPoints) {
    SceneObject* parent = Obj("parent");
    parent->transform().setPosition({10, 10, 0});
    SceneObject* o = Obj("mover", parent);
    Motion::MoveToPath(*o, kElbow, 7,
                       {.ease = EaseType::Linear, .space = MotionSpace::Local, .curved = false});
    RunTo(5);
    ExpectNear(o->transform().localPosition(), {3, 2, 0});
    // The parent is only shifted by (10, 10), so the world position is the local one plus that.
    ExpectNear(Pos(o), {13, 12, 0});

    // Through transforms: their world positions, a destroyed one left out.
    std::vector<Ref<Transform>> marks;
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{50, 50, 0}, Vector3{2, 0, 0}}) {
        SceneObject* m = Obj("mark");
        m->transform().setPosition(p);
        marks.push_back(&m->transform());
    }
    // The middle mark is far off the line, so the path would visibly bend if its point were still
    // used.
    World::current->DestroyImmediate(&marks[1]->gameObject());
    SceneObject* fish = Obj("fish");
    Motion::MoveToPath(*fish, marks, 1, {.ease = EaseType::Linear, .curved = false});
    RunTo(Time::time() + 0.5f);
    // Half-way along the 2 units between the two marks that are left.
    ExpectNear(Pos(fish), {1, 0, 0});
}
