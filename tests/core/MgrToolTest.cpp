/*
 * Checks the timed helpers of MgrTool: delayed calls, repeating timers with random intervals,
 * scale tweens and the collection flight, along with its random draw and gesture switches. A test
 * schedules work, steps the game by frames or seconds, and reads the results through captured
 * variables, object scales, the timer pool or the count of running sequences. Work happens on
 * whole frames, so most time checks allow a few frames of rounding. Clear and a level change both
 * drop pending calls and timers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "CoreFixture.h"
#include "core/App.h"
#include "core/MgrLevel.h"
#include "core/MgrTool.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/time/Clock.h"

namespace dino::test {
namespace {

using MgrToolTest = CoreTest;
// The length of one frame at 60 frames a second, which the tolerances and the sampling loop below
// assume for each step of the game.
constexpr float kDt = 1.f / 60.f;

// Covers the three ways to delay a call: by zero seconds, by a time in seconds, and to the end of
// the current frame. Recording frame numbers and times shows when each call ran, and the vector
// sizes show that it ran once.
TEST_F(MgrToolTest, DelayedCallsRunOnceAndLater) {
    MgrTool* tool = App::MgrTool();
    ASSERT_NE(tool, nullptr);
    std::vector<int64_t> zero, endOfFrame;
    std::vector<float> half;
    const int64_t frame = Time::frameCount();
    tool->YieldMethod(0, [&] { zero.push_back(Time::frameCount()); });
    tool->YieldMethod(0.5f, [&] { half.push_back(Time::time()); });
    tool->YieldMethod(nullptr);  // skipped
    game->StepFrames(1);
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_GT(zero[0], frame) << "a delay of 0 waits for a later frame";
    // The end-of-frame form runs in the frame that asked for it.
    tool->YieldMethod([&] { endOfFrame.push_back(Time::frameCount()); });
    // Even the end-of-frame form does not run inside the request itself; the next step has to
    // reach the end of its frame first.
    EXPECT_TRUE(endOfFrame.empty());
    game->StepFrames(1);
    EXPECT_EQ(endOfFrame, std::vector<int64_t>{Time::frameCount()});
    game->StepSeconds(1);
    ASSERT_EQ(half.size(), 1u);
    // The recorded time is compared with 0.5 directly, not with a start time, so this relies on
    // the clock starting at about zero and on the request coming before the first step.
    EXPECT_NEAR(half[0], 0.5f, kDt + 1e-4f);
    EXPECT_EQ(zero.size(), 1u);
}

// Nothing scheduled in one level reaches into the next: delayed calls and idle timers both go.
TEST_F(MgrToolTest, LevelChangeCancelsDelayedCallsAndTimers) {
    MgrTool* tool = App::MgrTool();
    // A persistent owner, so that only the cancellation can stop its timer.
    SceneObject* keeper = SceneObject::Create("Keeper");
    DontDestroyOnLoad(*keeper);
    int delayed = 0, fired = 0;
    tool->YieldMethod(1, [&] { ++delayed; });
    tool->RandomMethod(
        *keeper, [&] { ++fired; }, 0.1f, 0.2f);
    // Half a second is enough for a timer of at most 0.2 s to fire, yet too short for the call
    // delayed by 1 s, which is therefore still pending when the level changes.
    game->StepSeconds(0.5f);
    const int firedInOldLevel = fired;
    EXPECT_GT(firedInOldLevel, 0);
    ASSERT_TRUE(App::MgrLevel()->Load("levelb", 0, LoadType::Default));
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "levelb"; }));
    // Two seconds go past the 1 s delay and many timer intervals, so anything that survived the
    // change would show up in the counts.
    game->StepSeconds(2);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(fired, firedInOldLevel);
    EXPECT_TRUE(tool->pool().empty());
}

// A destroyed owner's timer is dropped in the next step, and the timers after it still advance then.
TEST_F(MgrToolTest, DestroyedOwnerStopsItsTimerOnly) {
    MgrTool* tool = App::MgrTool();
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    SceneObject* c = SceneObject::Create("C");
    int calls[3] = {};
    tool->RandomMethod(
        *a, [&] { ++calls[0]; }, 0.05f, 0.1f);
    tool->RandomMethod(
        *b, [&] { ++calls[1]; }, 0.05f, 0.1f);
    tool->RandomMethod(
        *c, [&] { ++calls[2]; }, 100, 100);  // never due here
    game->StepSeconds(0.5f);
    EXPECT_GT(calls[1], 0);
    // The timer of c is third in the pool and never fires here, so its LastTime only grows and
    // shows whether a step reached it.
    const float cBefore = tool->pool()[2].LastTime;
    const int bCalls = calls[1];
    DestroyImmediate(b);
    game->StepFrames(1);
    ASSERT_EQ(tool->pool().size(), 2u);
    EXPECT_EQ(tool->pool()[1].Go.get(), c);
    // Removing b moves c from index 2 to 1 while the pool is being stepped. A gain of exactly one
    // frame means that c was neither skipped, which would give 0, nor advanced twice.
    EXPECT_NEAR(tool->pool()[1].LastTime - cBefore, kDt, 1e-5f);
    game->StepSeconds(1);
    EXPECT_EQ(calls[1], bCalls);
    EXPECT_GT(calls[0], 0);
}

// Inactive owners keep their timers; equal bounds give a steady period rounded up to whole frames,
// and the float form hears the interval that has just elapsed.
TEST_F(MgrToolTest, EqualBoundsFireEveryTwoSeconds) {
    MgrTool* tool = App::MgrTool();
    SceneObject* owner = SceneObject::Create("Idle");
    owner->SetActive(false);
    std::vector<float> at, heard;
    const float start = Time::time();
    tool->RandomMethod(
        *owner,
        [&](float interval) {
            at.push_back(Time::time());
            heard.push_back(interval);
        },
        2, 2);
    game->StepSeconds(9);
    // Four periods of 2 s take 8 s, which leaves a second of the nine for rounding up to whole
    // frames.
    ASSERT_GE(at.size(), 4u);
    EXPECT_LE(at[0] - start, 2 + 2 * kDt);
    for (size_t i = 1; i < at.size(); ++i) {
        // Rounding only ever lengthens a period: two runs are never less than 2 s apart, and at
        // most three frames more.
        EXPECT_GE(at[i] - at[i - 1], 2.f);
        EXPECT_LE(at[i] - at[i - 1], 2 + 3 * kDt);
    }
    for (float h : heard) EXPECT_FLOAT_EQ(h, 2);
}

TEST_F(MgrToolTest, RandomIntervalsStayWithinTheirBounds) {
    MgrTool* tool = App::MgrTool();
    SceneObject* owner = SceneObject::Create("Blink");
    std::vector<float> at, heard;
    tool->RandomMethod(
        *owner,
        [&](float interval) {
            at.push_back(Time::time());
            heard.push_back(interval);
        },
        0.5f, 1.5f);
    game->StepSeconds(30);
    // Even if each interval came out at the 1.5 s maximum, 30 s would hold about 20 runs before
    // rounding, so 15 is a cautious lower limit.
    ASSERT_GE(at.size(), 15u);
    for (size_t i = 0; i < heard.size(); ++i) {
        EXPECT_GE(heard[i], 0.5f);
        EXPECT_LE(heard[i], 1.5f);
    }
    for (size_t i = 1; i < at.size(); ++i) {
        // The interval drawn for a run is the one reported at its end, plus up to two frames of rounding.
        EXPECT_GE(at[i] - at[i - 1], heard[i]);
        EXPECT_LE(at[i] - at[i - 1], heard[i] + 2 * kDt + 1e-4f);
    }
}

// Counts the shakes seen on an object: each one swells it above 1.25 times its rest scale.
struct ShakeCounter {
    int peaks = 0;
    // Remembers the previous sample, so a swell that lasts several frames counts once, when the
    // scale first rises above the limit.
    bool above = false;
    void Sample(const SceneObject& go) {
        // The limit is absolute and fits an object whose rest scale is 1. It has to stay below the
        // peak of a shake, which is about 1.3 times the rest scale.
        const bool now = go.transform().localScale().x > 1.25f;
        if (now && !above) ++peaks;
        above = now;
    }
};

// A second shake of the same object 0.3 s after the first is ignored, while one after 0.6 s is
// accepted. A shake without delay takes about 0.45 s, so the first case falls into a running shake
// and the second comes after its end.
TEST_F(MgrToolTest, ShakeIsDebouncedPerObject) {
    struct Case {
        float apart;
        int shakes;
    };
    for (Case k : {Case{0.3f, 1}, Case{0.6f, 2}}) {
        // Each case starts a new game, so the shake remembered from the case before cannot affect
        // this one.
        Start();
        MgrTool* tool = App::MgrTool();
        SceneObject* button = SceneObject::Create("Button");
        ShakeCounter counter;
        tool->TweenShake(*button, 0);
        for (float t = 0; t < k.apart; t += kDt) {
            game->StepFrames(1);
            counter.Sample(*button);
        }
        tool->TweenShake(*button, 0);
        // 90 frames are 1.5 s, long enough for a second shake to finish before the scale is
        // compared with its rest value.
        for (int i = 0; i < 90; ++i) {
            game->StepFrames(1);
            counter.Sample(*button);
        }
        EXPECT_EQ(counter.peaks, k.shakes) << k.apart << " s apart";
        EXPECT_FLOAT_EQ(button->transform().localScale().x, 1) << "a shake ends where it started";
    }
}

TEST_F(MgrToolTest, ShakeWaitsItsDelayThenSwingsAndSettles) {
    MgrTool* tool = App::MgrTool();
    SceneObject* a = SceneObject::Create("A");
    // A rest scale other than 1 shows that the swing is relative to it: the peak is expected near
    // 2 * 1.3 = 2.6 and the low point below 2 * 0.95 = 1.9.
    a->transform().setLocalScale({2, 2, 1});
    tool->TweenShake(*a, 0.2f);
    game->StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 2) << "still in its delay";
    float maxA = 0, minA = 10, lastMoving = 0;
    for (int i = 0; i < 60; ++i) {
        game->StepFrames(1);
        const float x = a->transform().localScale().x;
        maxA = std::max(maxA, x);
        minA = std::min(minA, x);
        // Keeps the time of the latest frame in which the scale was off its rest value, which
        // marks the end of the shake.
        if (std::abs(x - 2) > 1e-5f) lastMoving = Time::time();
    }
    EXPECT_NEAR(maxA, 2 * 1.3f, 0.05f);
    EXPECT_LT(minA, 2 * 0.95f);
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 2);
    // Six steps of 0.1 + 0.09 + ... + 0.05 s after the delay.
    EXPECT_GT(lastMoving, 0.2f + 0.45f - 3 * kDt);
    EXPECT_LE(lastMoving, 0.2f + 0.45f + 7 * kDt) << "each of the seven waits rounds up to a frame";
}

// Only the object shaken last is remembered: alternating between two objects is never ignored.
TEST_F(MgrToolTest, AlternatingShakesAreAllAccepted) {
    MgrTool* tool = App::MgrTool();
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    for (SceneObject* go : {a, b, a, b}) tool->TweenShake(*go, 0.1f);
    // No frame has been stepped, so all four sequences are still in their delay and can be
    // counted.
    EXPECT_EQ(tool->runningSequenceCount(), 4u);
    // b was also the last object shaken, so this request is dropped and adds no sequence.
    tool->TweenShake(*b, 0.1f);
    EXPECT_EQ(tool->runningSequenceCount(), 4u);
    EXPECT_EQ(tool->_TempGo.get(), b);
}

TEST_F(MgrToolTest, PressScalesAndComesBack) {
    MgrTool* tool = App::MgrTool();
    SceneObject* prop = SceneObject::Create("Prop");
    prop->transform().setLocalScale({1, 1, 1});
    tool->TweenPress(*prop, 0.05f, 0.8f);
    // By 0.08 s the 0.05 s press has reached its target and the way back has not yet changed the
    // scale noticeably, so the pressed size can be read here.
    game->StepSeconds(0.08f);
    EXPECT_NEAR(prop->transform().localScale().x, 0.8f, 1e-3f);
    game->StepSeconds(0.2f);
    EXPECT_NEAR(prop->transform().localScale().x, 1, 1e-3f);
}

// The apple ends up as a child of the basket at local zero, while the lid rises by about 1 and
// returns to its place. The callback is due after both durations, 0.4 + 0.2 = 0.6 s.
TEST_F(MgrToolTest, CollectionFliesIntoTheContainerAndBounces) {
    MgrTool* tool = App::MgrTool();
    SceneObject* basket = SceneObject::Create("Basket");
    basket->transform().setPosition({5, 0, 0});
    SceneObject* apple = SceneObject::Create("Apple");
    apple->transform().setPosition({0, 3, 0});
    SceneObject* lid = SceneObject::Create("Lid");
    bool done = false;
    float doneAt = 0;
    const float start = Time::time();
    tool->CollectionAnimation(basket->transform(), *apple, *lid, 1, 0.4f, 0.2f, [&] {
        done = true;
        doneAt = Time::time();
    });
    float highest = 0;
    // The limit of 2 s ends the loop if the callback never comes, and the assertion after it then
    // reports the failure.
    while (!done && Time::time() - start < 2) {
        game->StepFrames(1);
        // The lid is sampled once per frame and its true peak may fall between two samples, hence
        // the wider tolerance on the height below.
        highest = std::max(highest, lid->transform().position().y);
    }
    ASSERT_TRUE(done);
    EXPECT_NEAR(doneAt - start, 0.6f, 2 * kDt);
    EXPECT_EQ(apple->transform().parent(), &basket->transform());
    game->StepFrames(2);
    EXPECT_NEAR(apple->transform().localPosition().x, 0, 1e-3f);
    EXPECT_NEAR(apple->transform().localPosition().y, 0, 1e-3f);
    EXPECT_NEAR(highest, 1, 0.05f);
    EXPECT_NEAR(lid->transform().position().y, 0, 1e-3f);
}

TEST_F(MgrToolTest, RandomExceptNeverGivesTheException) {
    struct Case {
        int from, to, except;
        std::set<int> values;
    };
    // The upper bound is exclusive: 0 to 3 without 1 leaves 0 and 2. The other cases put the
    // exception at the lower bound and use a negative range.
    const Case cases[] = {{0, 3, 1, {0, 2}}, {5, 7, 5, {6}}, {-2, 2, 0, {-2, -1, 1}}};
    for (const Case& c : cases) {
        std::set<int> seen;
        // With at most three possible values, 300 draws make it practically certain that each one
        // turns up, so the sets can be compared for equality.
        for (int i = 0; i < 300; ++i) seen.insert(MgrTool::RandomExcept(c.from, c.to, c.except));
        EXPECT_EQ(seen, c.values) << c.from << ".." << c.to << " except " << c.except;
    }
    // The range from 4 up to but not including 5 holds only the exception. With nothing else to
    // draw, the call logs an error and returns the exception, so callers cannot rely on never
    // getting it.
    EXPECT_EQ(MgrTool::RandomExcept(4, 5, 4), 4);
    EXPECT_EQ(log.Count(LogLevel::Error, "RandomExcept(4, 5, 4)"), 1);
}

TEST_F(MgrToolTest, ClearDropsEverythingButTheShakeMemory) {
    MgrTool* tool = App::MgrTool();
    SceneObject* go = SceneObject::Create("Thing");
    int calls = 0;
    tool->RandomMethod(
        *go, [&] { ++calls; }, 0, 0.05f);
    tool->YieldMethod(0.1f, [&] { ++calls; });
    tool->TweenShake(*go, 0.5f);
    tool->Clear();
    EXPECT_TRUE(tool->pool().empty());
    EXPECT_EQ(tool->runningSequenceCount(), 0u);
    // The object shaken last stays remembered although its sequence is gone.
    EXPECT_EQ(tool->_TempGo.get(), go);
    // One second is longer than the delays and the timer's interval, so work that survived Clear
    // would have raised the count or moved the scale.
    game->StepSeconds(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1);
}

// A stand-in recognizer: any component with an enabled flag.
class FakeRecognizer : public Component {};

// The root's own recognizer, found by default.
TEST_F(MgrToolTest, GestureSwitchesOnTheRootsRecognizer) {
    MgrTool* tool = App::MgrTool();
    SceneObject* copy = App::MgrConfig()->gameObject().FindChild("Gestures(Clone)");
    ASSERT_NE(copy, nullptr);
    // The recognizer is taken to be the last component on the copy, so this depends on the order
    // of components there.
    Component* recognizer = copy->components().back().get();
    ASSERT_TRUE(recognizer->enabled());
    tool->CloseGestures(true);
    EXPECT_FALSE(recognizer->enabled());
    tool->OpenGestures(true);
    EXPECT_TRUE(recognizer->enabled());
    // From here on the recognizer pointer must not be used, as its object is destroyed. The next
    // call has to cope with finding none.
    DestroyImmediate(copy);
    tool->CloseGestures(true);  // no recognizer: nothing happens
}

// A finder set by the test replaces the default search. The argument decides whether a call acts
// at all: with false, both methods leave the enabled flag as it was.
TEST_F(MgrToolTest, GestureSwitches) {
    MgrTool* tool = App::MgrTool();
    SceneObject* go = SceneObject::Create("Gestures");
    Ref<Component> recognizer = go->AddComponent<FakeRecognizer>();
    MgrTool::SetGestureFinder([recognizer] { return recognizer.get(); });
    tool->CloseGestures(false);
    EXPECT_TRUE(recognizer->enabled());
    tool->CloseGestures(true);
    EXPECT_FALSE(recognizer->enabled());
    tool->OpenGestures(false);
    EXPECT_FALSE(recognizer->enabled());
    tool->OpenGestures(true);
    EXPECT_TRUE(recognizer->enabled());
}

}  // namespace
}  // namespace dino::test
