/*
 * Tests the tween components, which live on a scene object and are stepped by the TweenModule once
 * the engine runs frames. Begin finds or adds the tween of its kind, takes the current value as
 * `from` and starts a run; fields such as delay and ignoreTimeScale that were set on the component
 * beforehand stay in force. The tests then follow a run through its styles, pauses, reversal,
 * finish callbacks and destruction. Most use a slide of x from 0 to 1 in one second, so x reads
 * directly as progress.
 */
#include <array>
#include <vector>

#include "MotionFixture.h"
#include "platform/motion/TweenPosition.h"
#include "platform/motion/TweenRotation.h"
#include "platform/motion/TweenScale.h"
#include "platform/object/Script.h"
#include "platform/object/World.h"
#include "platform/time/Sequence.h"

using namespace dino;

namespace {

float X(SceneObject* o) {
    return o->transform().localPosition().x;
}

// Starts a 0 -> 1 tween of local x over one second, with a style.
TweenPosition* Slide(SceneObject* o, TweenStyle style = TweenStyle::Once) {
    // Must come before Begin, which takes the current position as `from`. The style can be set
    // after it because no frame runs in between.
    o->transform().setLocalPosition({0, 0, 0});
    auto* t = TweenPosition::Begin(*o, 1, {1, 0, 0});
    t->style = style;
    return t;
}

using TweenTests = MotionTest;

}  // namespace

TEST_F(TweenTests, BeginReusesTheTweenOfItsKindAndStartsFromTheCurrentValue) {
    SceneObject* o = Obj();
    TweenPosition* first = TweenPosition::Begin(*o, 1, {8, 0, 0});
    RunTo(0.5f);
    EXPECT_FLOAT_EQ(X(o), 4);

    TweenPosition* second = TweenPosition::Begin(*o, 1, {0, 0, 0});
    EXPECT_EQ(first, second);
    EXPECT_EQ(o->GetComponents<TweenPosition>().size(), 1u);
    // The second run starts from the 4 reached half-way, not from the end of the first run, so a
    // quarter of the way back to 0 is 3.
    EXPECT_EQ(second->from, (Vector3{4, 0, 0}));
    RunTo(0.75f);
    EXPECT_FLOAT_EQ(X(o), 3);
    RunTo(2);
    EXPECT_EQ(X(o), 0) << "a tween lands exactly on its end value";
    EXPECT_FALSE(second->enabled());
}

namespace {
// Scale steps chained by waits, each from the value the last one reached, as a button shake does.
struct Shaker : Script {
    std::vector<Vector3> starts;
    Co Shake() {
        const Vector3 s = transform().localScale();
        const std::array<std::pair<float, float>, 3> steps{{{1.3f, 0.25f}, {0.9f, 0.125f}, {1.f, 0.375f}}};
        for (auto [k, seconds] : steps) {
            // Records the `from` that Begin took. The targets are multiples of the scale read at
            // the start, not of the last one reached, so the factors do not build up and the final
            // 1 restores the original.
            starts.push_back(TweenScale::Begin(gameObject(), seconds, s * k)->from);
            co_await WaitSeconds(seconds);
        }
    }
    void Start() override { StartSequence(Shake()); }
};
}  // namespace

TEST_F(TweenTests, ATweenChainedFromAWaitStartsFromTheEndOfThePreviousOne) {
    SceneObject* o = Obj();
    o->transform().setLocalScale({2, 2, 2});
    auto* s = o->AddComponent<Shaker>();
    // The three waits add up to 0.75 s, so the chain is long done.
    RunTo(2);
    // The wait resumes before the frame's tween step: Begin first brings the running tween up to now.
    ASSERT_EQ(s->starts.size(), 3u);
    EXPECT_EQ(s->starts[0], (Vector3{2, 2, 2}));
    EXPECT_EQ(s->starts[1], (Vector3{2, 2, 2}) * 1.3f);
    EXPECT_EQ(s->starts[2], (Vector3{2, 2, 2}) * 0.9f);
    EXPECT_EQ(o->transform().localScale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenTests, StylesGiveTheirValuesAtChosenTimes) {
    struct Case {
        TweenStyle style;
        std::array<float, 5> x;  // at 0.25, 0.75, 1.25, 1.75 and 2.25 s
    };
    // At 1.25 s Loop is a quarter into a new pass, while PingPong is a quarter into its way back
    // and so at 0.75.
    const Case cases[] = {
        {TweenStyle::Once, {0.25f, 0.75f, 1, 1, 1}},
        {TweenStyle::Loop, {0.25f, 0.75f, 0.25f, 0.75f, 0.25f}},
        {TweenStyle::PingPong, {0.25f, 0.75f, 0.75f, 0.25f, 0.25f}},
    };
    const std::array<float, 5> times{0.25f, 0.75f, 1.25f, 1.75f, 2.25f};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        SceneObject* o = Obj();
        // The clock runs on from one style to the next, so each case counts from its own start.
        float t0 = Time::time();
        Slide(o, c.style);
        for (size_t i = 0; i < times.size(); ++i) {
            RunTo(t0 + times[i]);
            EXPECT_FLOAT_EQ(X(o), c.x[i]) << "at " << times[i] << " s";
        }
    }
}

TEST_F(TweenTests, RealTimeTweensRunWhileTheTimeScaleIsZero) {
    SceneObject* scaled = Obj("scaled");
    SceneObject* real = Obj("real");
    // Added ahead of Slide, whose Begin reuses this component and keeps the flag.
    real->AddComponent<TweenPosition>()->ignoreTimeScale = true;
    Slide(scaled);
    Slide(real);
    Time::setTimeScale(0);
    engine.RunFrames(4);
    EXPECT_EQ(X(scaled), 0);
    EXPECT_FLOAT_EQ(X(real), 0.5f);
    Time::setTimeScale(1);
    engine.RunFrames(2);
    // Only the two frames after the scale returns to 1 count here, while the real-time tween has
    // run all six.
    EXPECT_FLOAT_EQ(X(scaled), 0.25f);
    EXPECT_FLOAT_EQ(X(real), 0.75f);
}

TEST_F(TweenTests, DisablingALoopingTweenFreezesItAndEnablingResumesIt) {
    SceneObject* o = Obj();
    TweenPosition* t = Slide(o, TweenStyle::PingPong);
    engine.RunFrames(2);
    ASSERT_FLOAT_EQ(X(o), 0.25f);
    t->setEnabled(false);
    engine.RunFrames(5);
    EXPECT_FLOAT_EQ(X(o), 0.25f);
    t->setEnabled(true);
    engine.RunFrames(1);
    // Three enabled frames of 0.125 each; the five in between left no trace and caused no jump.
    EXPECT_FLOAT_EQ(X(o), 0.375f);

    // An inactive object's tween does not run either, and carries on when it is active again.
    o->SetActive(false);
    engine.RunFrames(5);
    o->SetActive(true);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(X(o), 0.5f);
    // The factor is the progress within the run, which equals x for this linear slide from 0 to 1.
    EXPECT_FLOAT_EQ(t->factor(), 0.5f);
}

TEST_F(TweenTests, APauseDuringTheDelayKeepsTheRestOfTheDelay) {
    SceneObject* o = Obj();
    auto* t = o->AddComponent<TweenPosition>();
    // Set before Begin, so the run that starts there waits for it.
    t->delay = 0.5f;
    TweenPosition::Begin(*o, 1, {1, 0, 0});
    engine.RunFrames(2);  // 0.25 s of the delay
    t->setEnabled(false);
    engine.RunFrames(8);
    t->setEnabled(true);
    engine.RunFrames(2);  // the other 0.25 s
    // The delay has just ended and the run is at its very start. Had the pause counted, the tween
    // would have moved by now; had the delay begun again, the next frame would not move it.
    EXPECT_EQ(X(o), 0);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(X(o), 0.125f);
}

TEST_F(TweenTests, TheDelayLeavesTheValueAloneUntilItEnds) {
    SceneObject* o = Obj();
    o->transform().setLocalPosition({2, 0, 0});
    o->AddComponent<TweenPosition>()->delay = 0.25f;
    TweenPosition::Begin(*o, 1, {6, 0, 0});
    engine.RunFrames(1);
    EXPECT_EQ(X(o), 2);
    o->transform().setLocalPosition({3, 0, 0});  // nothing writes during the delay...
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(X(o), 3) << "...and the run goes from the value taken at Begin (2 + 4 x 0.25)";
}

TEST_F(TweenTests, AOnceTweenFinishesOnceAndDisablesItself) {
    SceneObject* o = Obj();
    TweenPosition* t = Slide(o);
    int finished = 0;
    bool enabledInCallback = true;
    t->onFinished.push_back([&] {
        ++finished;
        // The tween is already disabled when its callbacks run, so a callback may start it again
        // without that being undone.
        enabledInCallback = t->enabled();
    });
    RunTo(3);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(enabledInCallback);
    EXPECT_FALSE(t->enabled());
    // A finished tween also leaves the module's live list.
    EXPECT_EQ(tweens->liveCount(), 0u);
}

TEST_F(TweenTests, AFinishCallbackMayBeginTheSameTweenAgain) {
    SceneObject* o = Obj();
    TweenPosition* t = Slide(o);
    int finished = 0;
    t->onFinished.push_back([&] {
        ++finished;
        // Begin empties the callback list while one of its entries is still running, so the code
        // that calls them must not count on the list staying as it was.
        TweenPosition::Begin(*o, 0.5f, {-1, 0, 0});
    });
    float t0 = Time::time();
    RunTo(t0 + 1.25f);
    // The new run goes from 1 to -1 in 0.5 s and is half-way after 0.25 s.
    EXPECT_FLOAT_EQ(X(o), 0);
    RunTo(t0 + 3);
    EXPECT_EQ(X(o), -1);
    EXPECT_EQ(finished, 1) << "Begin clears the callbacks of the run it replaces";
}

TEST_F(TweenTests, PlayReverseRunsBackFromWhereTheTweenStands) {
    SceneObject* o = Obj();
    TweenPosition* t = Slide(o);
    RunTo(2);
    ASSERT_EQ(X(o), 1);
    // The tween has finished and disabled itself, so PlayReverse must also switch it on again.
    t->PlayReverse();
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(X(o), 0.75f);
    t->PlayForward();
    engine.RunFrames(1);
    // Turning round keeps the progress: 0.75 plus one frame of 0.125.
    EXPECT_FLOAT_EQ(X(o), 0.875f);
    t->PlayReverse();
    RunTo(Time::time() + 2);
    EXPECT_EQ(X(o), 0);
    EXPECT_FALSE(t->enabled());

    // Reversed, the beginning is the `to` end; the reset shows it at once and starts a fresh run.
    t->ResetToBeginning();
    EXPECT_EQ(X(o), 1);
    t->PlayReverse();
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(X(o), 0.75f);
}

TEST_F(TweenTests, SampleGoesThroughTheMethodAndTheKeyedCurve) {
    SceneObject* o = Obj();
    TweenPosition* t = Slide(o);
    // Keeps the module from stepping the tween, so only Sample writes the position.
    t->setEnabled(false);
    struct Case {
        TweenMethod method;
        float atHalf;
    };
    // sqrt(0.5) is the sine of 45 degrees, which a quarter sine wave gives half-way through.
    for (Case c : {Case{TweenMethod::Linear, 0.5f}, Case{TweenMethod::EaseIn, 1 - std::sqrt(0.5f)},
                   Case{TweenMethod::EaseOut, std::sqrt(0.5f)}, Case{TweenMethod::EaseInOut, 0.5f}}) {
        t->method = c.method;
        t->Sample(0.5f);
        EXPECT_NEAR(X(o), c.atHalf, 1e-6f) << static_cast<int>(c.method);
    }
    t->method = TweenMethod::Linear;
    // The last key has value 0, so a full run ends on `from` and not on `to`.
    t->curve = {{0, 0}, {0.5f, 1}, {1, 0}};  // there and back within one run
    t->Sample(0.25f);
    EXPECT_FLOAT_EQ(X(o), 0.5f);
    t->Sample(0.5f);
    EXPECT_EQ(X(o), 1);
    t->Sample(1);
    EXPECT_EQ(X(o), 0);
}

TEST_F(TweenTests, AZeroDurationJumpsToTheValue) {
    SceneObject* o = Obj();
    TweenScale* t = TweenScale::Begin(*o, 0, {3, 3, 3});
    // No frame has run: Begin itself applies the value and hands back a tween that is already
    // done.
    EXPECT_EQ(o->transform().localScale(), (Vector3{3, 3, 3}));
    EXPECT_FALSE(t->enabled());
}

TEST_F(TweenTests, WorldSpacePositionAndRotationTweens) {
    SceneObject* parent = Obj("parent");
    parent->transform().setPosition({10, 0, 0});
    SceneObject* o = Obj("child", parent);
    // The last argument selects world space, so x goes from the parent's 10 to 12 and is 11
    // half-way.
    TweenPosition::Begin(*o, 1, {12, 4, 0}, true);
    o->transform().setLocalEulerAngles({0, 0, 350});
    TweenRotation* r = TweenRotation::Begin(*o, 1, Vector3{0, 0, 30});
    // From 350 the target 30 is stored as 390, a turn of 40 degrees. Half-way is 370, which reads
    // as 10.
    EXPECT_FLOAT_EQ(r->to.z, 390) << "the short way round";
    engine.RunFrames(4);
    EXPECT_FLOAT_EQ(o->transform().position().x, 11);
    EXPECT_FLOAT_EQ(o->transform().position().y, 2);
    EXPECT_TRUE(AngleNear(o->transform().localEulerAngles().z, 10));
}

TEST_F(TweenTests, ATweenBegunOnAnInactiveObjectStartsWhenItIsActivated) {
    SceneObject* o = Obj();
    o->SetActive(false);
    Slide(o);
    // Inactive frames do not count, so only the two after activation move it.
    engine.RunFrames(4);
    EXPECT_EQ(X(o), 0);
    o->SetActive(true);
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(X(o), 0.25f);
}

TEST_F(TweenTests, TweensDestroyedWhileTheModuleStepsAreDroppedSafely) {
    SceneObject* a = Obj("a");
    SceneObject* b = Obj("b");
    SceneObject* c = Obj("c");
    TweenPosition* ta = Slide(a);
    Slide(b);
    Slide(c, TweenStyle::Loop);
    // Shortened so that a finishes at 0.5 s, while b is still only half-way.
    ta->duration = 0.5f;
    // a finishes first and takes b (stepped after it) and itself with it, mid-step.
    ta->onFinished.push_back([&] {
        // b goes first and a last, because a's tween holds this callback and nothing is read once
        // it is gone.
        World::current->DestroyImmediate(b);
        World::current->DestroyImmediate(a);
    });
    EXPECT_EQ(tweens->liveCount(), 3u);
    RunTo(1);
    // Only c is left, and since it loops it does not finish.
    EXPECT_EQ(tweens->liveCount(), 1u);
    RunTo(1.25f);
    // A quarter into c's second pass, so losing its neighbours in the middle of a step cost it no
    // time.
    EXPECT_FLOAT_EQ(X(c), 0.25f);
}
