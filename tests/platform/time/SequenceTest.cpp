/*
 * Runs coroutine sequences on a real engine and checks when they resume, what they yield and how
 * they end. A script starts a sequence, the sequence suspends on a wait, and the frames a test
 * runs resume it. With a fixed 0.1 s per frame, a wait length turns into a known frame number. The
 * scripts log as they resume, so tests can compare order as well as count. Several tests also
 * require the scheduler's waiting count to be back at zero.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"
#include "platform/time/Sequence.h"

using namespace dino;

namespace {
int gResumes = 0;  // outlives the runner, which some tests destroy

struct Runner : Script {
    std::vector<std::string> log;
    void Note(std::string s) {
        ++gResumes;
        log.push_back(std::move(s));
    }
    // The tag is taken by value because the coroutine resumes frames after the caller's temporary
    // string is gone; a reference would dangle.
    Co Timed(float s, std::string tag) {
        co_await WaitSeconds(s);
        Note(tag + "@" + std::to_string(Time::frameCount()));
    }
    Co Real(float s) {
        co_await WaitRealSeconds(s);
        Note("real");
    }
    Co Outer() {
        Note("outer-begin");
        co_await Timed(0.1f, "inner");
        Note("outer-end");
    }
    Co Forever() {
        for (;;) {
            co_await NextFrame();
            Note("tick");
        }
    }
};

class Sequences : public ::testing::Test {
  protected:
    void SetUp() override {
        obj = SceneObject::Create("runner");
        r = obj->AddComponent<Runner>();
    }
    Engine engine{EngineOptions{.fixedFrameDelta = 0.1f}};
    SceneObject* obj = nullptr;
    // Neither this pointer nor obj owns what it points at. Once a test destroys the object or the
    // script, they dangle and must not be used.
    Runner* r = nullptr;
};
}  // namespace

TEST_F(Sequences, ScaledWaitResumesOnTheFrameTheTimeIsReached) {
    r->StartSequence(r->Timed(0.25f, "a"));
    engine.RunFrames(2);
    EXPECT_TRUE(r->log.empty());
    // Scaled time goes 0.1, 0.2 and then 0.3 s, so 0.25 s is first reached on frame 3.
    engine.RunFrames(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"a@3"}));
    EXPECT_EQ(engine.scheduler().waitingCount(), 0u);
}

TEST_F(Sequences, TimeScaleZeroPausesScaledButNotRealWaits) {
    r->StartSequence(r->Timed(0.1f, "scaled"));
    r->StartSequence(r->Real(0.1f));
    Time::setTimeScale(0);
    engine.RunFrames(5);
    EXPECT_EQ(r->log, (std::vector<std::string>{"real"}));
    Time::setTimeScale(1);
    // Five frames at scale 0 added nothing to scaled time. Frame 6 adds the first 0.1 s, which is
    // just what the scaled wait needs.
    engine.RunFrames(1);
    EXPECT_EQ(r->log.back(), "scaled@6");
}

TEST_F(Sequences, NestedSequenceRunsToCompletionBeforeItsCaller) {
    r->StartSequence(r->Outer());
    // One frame covers the inner 0.1 s wait, and the caller goes on in that same frame, with no
    // extra frame between the two.
    engine.RunFrames(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"outer-begin", "inner@1", "outer-end"}));
    EXPECT_EQ(r->runningSequenceCount(), 0u);
}

struct CancelCase {
    const char* name;
    void (*cancel)(SceneObject&, Runner&);
};

// Sequences already brings in ::testing::Test, so only the parameter interface is added;
// TestWithParam would add a second Test base.
class SequenceCancel : public Sequences, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(SequenceCancel, EndsAndLeavesNothingBehind) {
    r->StartSequence(r->Forever());
    r->StartSequence(r->Outer());
    engine.RunFrames(0);
    GetParam().cancel(*obj, *r);
    // Taken after the cancel, so a difference can only come from the next three frames. From here
    // obj or r may be gone, so the checks read just the counter and the scheduler.
    int before = gResumes;
    engine.RunFrames(3);
    EXPECT_EQ(gResumes, before);
    EXPECT_EQ(engine.scheduler().waitingCount(), 0u);
}

// The last argument builds the test name's suffix from the case name, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, SequenceCancel,
    ::testing::Values(CancelCase{"destroy", [](SceneObject& o, Runner&) { DestroyImmediate(&o); }},
                      CancelCase{"deactivate", [](SceneObject& o, Runner&) { o.SetActive(false); }},
                      CancelCase{"stopAll", [](SceneObject&, Runner& r) { r.StopAllSequences(); }},
                      CancelCase{"destroyScript", [](SceneObject&, Runner& r) { DestroyImmediate(&r); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sequences, DisablingTheScriptKeepsItsSequences) {
    r->StartSequence(r->Forever());
    // Unlike SetActive(false) on the object, which is one of the cancelling cases above, this
    // leaves the sequence running: one tick for each of two frames.
    r->setEnabled(false);
    engine.RunFrames(2);
    EXPECT_EQ(r->log.size(), 2u);
}

TEST_F(Sequences, StopAllFromInsideASequenceEndsItAtItsNextWait) {
    struct SelfStopper : Script {
        int after = 0;
        Co Run() {
            co_await NextFrame();
            StopAllSequences();
            ++after;  // still runs: the sequence is on the stack until it yields
            co_await NextFrame();
            ++after;
        }
    };
    auto* s = obj->AddComponent<SelfStopper>();
    s->StartSequence(s->Run());
    // Frame 1 resumes Run, which stops itself and still reaches the first increment. Frames 2 and
    // 3 do not resume it, so the count stays at 1.
    engine.RunFrames(3);
    EXPECT_EQ(s->after, 1);
    EXPECT_EQ(engine.scheduler().waitingCount(), 0u);
}

TEST_F(Sequences, AwaitsAsyncOperationsAndOtherSequences) {
    struct Op : AsyncOperation {
        void Finish() { Complete(); }
    };
    struct Waiter : Script {
        std::vector<std::string> log;
        Co OnOp(std::shared_ptr<Op> op) {
            co_await op;
            log.push_back("op");
        }
        Co OnSeq(SequenceHandle h) {
            co_await h;
            log.push_back("seq");
        }
    };
    auto op = std::make_shared<Op>();
    auto* w = obj->AddComponent<Waiter>();
    w->StartSequence(w->OnOp(op));
    SequenceHandle timed = r->StartSequence(r->Timed(0.2f, "t"));
    w->StartSequence(w->OnSeq(timed));
    engine.RunFrames(1);
    EXPECT_TRUE(w->log.empty());
    op->Finish();
    engine.RunFrames(1);
    EXPECT_EQ(w->log, (std::vector<std::string>{"op"}));
    // The 0.2 s sequence is due on frame 2, yet its waiter had logged nothing by then; it goes on
    // one frame later.
    engine.RunFrames(1);
    EXPECT_EQ(w->log, (std::vector<std::string>{"op", "seq"}));
}

TEST_F(Sequences, EndOfFrameAndPhysicsStepWaits) {
    struct Phases : Script {
        std::vector<std::string> log;
        void LateUpdate() override { log.push_back("late"); }
        Co Run() {
            co_await EndOfFrame();
            log.push_back("eof");
            co_await NextPhysicsStep();
            log.push_back("physics");
        }
    };
    auto* p = obj->AddComponent<Phases>();
    p->StartSequence(p->Run());
    engine.RunFrames(1);
    EXPECT_EQ(p->log, (std::vector<std::string>{"late", "eof"}));
    Time::setTimeScale(0);
    engine.RunFrames(2);
    EXPECT_EQ(p->log.back(), "late") << "no physics step while paused";
    Time::setTimeScale(1);
    engine.RunFrames(1);
    EXPECT_EQ(p->log.back(), "late");
    // Within a frame physics steps come before LateUpdate, so "late" is last again and the physics
    // entry has to be searched for.
    EXPECT_NE(std::find(p->log.begin(), p->log.end(), "physics"), p->log.end());
}

TEST_F(Sequences, WaitUntilChecksEachFrame) {
    bool flag = false;
    struct W : Script {
        bool done = false;
        Co Run(bool* f) {
            // Captures the pointer, so each check reads the test's current flag; a copied bool
            // would stay false. The flag must outlive the wait.
            co_await WaitUntil([f] { return *f; });
            done = true;
        }
    };
    auto* w = obj->AddComponent<W>();
    w->StartSequence(w->Run(&flag));
    engine.RunFrames(3);
    EXPECT_FALSE(w->done);
    flag = true;
    engine.RunFrames(1);
    EXPECT_TRUE(w->done);
}

namespace {
struct Steps : Script {
    std::vector<std::string> log;
    Task<int> After(float s, int value) {
        co_await WaitSeconds(s);
        co_return value;
    }
    Task<bool> Check(bool ok) {
        co_await NextFrame();
        co_return ok;
    }
    Task<std::string> Name() { co_return std::string("dino"); }  // no wait: yields at once
    Task<int> Throws() {
        co_await NextFrame();
        throw std::runtime_error("broken step");
    }
    Co Choreography(bool firstOk) {
        const int a = co_await After(0.2f, 7);
        log.push_back("a=" + std::to_string(a));
        const bool ok = co_await Check(firstOk);
        if (!ok) {
            log.push_back("gave up");
            co_return;
        }
        log.push_back("name=" + co_await Name());
    }
    Co AfterThrow() {
        const int v = co_await Throws();
        log.push_back("v=" + std::to_string(v));
    }
};
}  // namespace

TEST_F(Sequences, NestedTasksYieldTheirResultsInOrder) {
    auto* s = obj->AddComponent<Steps>();
    s->StartSequence(s->Choreography(true));
    engine.RunFrames(1);
    EXPECT_TRUE(s->log.empty());  // 0.2 s at 0.1 s a frame
    // After ends on frame 2 and Check on frame 3. Name adds no frame, so both log lines exist by
    // frame 4.
    engine.RunFrames(3);
    EXPECT_EQ(s->log, (std::vector<std::string>{"a=7", "name=dino"}));
    EXPECT_EQ(s->runningSequenceCount(), 0u);
}

TEST_F(Sequences, AFalseStepEndsTheSequenceThere) {
    auto* s = obj->AddComponent<Steps>();
    s->StartSequence(s->Choreography(false));
    engine.RunFrames(5);
    EXPECT_EQ(s->log, (std::vector<std::string>{"a=7", "gave up"}));
    EXPECT_EQ(engine.scheduler().waitingCount(), 0u);
}

TEST_F(Sequences, AThrowingStepYieldsTheDefaultValue) {
    auto* s = obj->AddComponent<Steps>();
    s->StartSequence(s->AfterThrow());
    // The exception does not end the caller: co_await gives int's default, 0, and AfterThrow goes
    // on to log it.
    engine.RunFrames(3);
    EXPECT_EQ(s->log, (std::vector<std::string>{"v=0"}));
}

TEST_F(Sequences, DestroyingTheOwnerMidTaskLeavesNothingWaiting) {
    auto* s = obj->AddComponent<Steps>();
    s->StartSequence(s->Choreography(true));
    // After has used one of its two frames and still waits inside Choreography, so the destroy has
    // to drop a nested wait.
    engine.RunFrames(1);
    DestroyImmediate(obj);
    engine.RunFrames(4);
    EXPECT_EQ(engine.scheduler().waitingCount(), 0u);
}

// Sequences ending in any order leave the owner's list right: the ones still running are counted,
// stopped and never resumed again; the ended ones are gone.
TEST_F(Sequences, SequencesEndingInAnyOrderLeaveTheRestTracked) {
    std::vector<SequenceHandle> forever;
    for (int i = 0; i < 6; ++i) {
        // Interleaved: ends after 1, 3, 2 frames between sequences that never end.
        r->StartSequence(r->Timed(0.1f * static_cast<float>(1 + (i * 2) % 3), "t" + std::to_string(i)));
        forever.push_back(r->StartSequence(r->Forever()));
    }
    EXPECT_EQ(r->runningSequenceCount(), 12u);
    engine.RunFrames(4);
    EXPECT_EQ(r->runningSequenceCount(), 6u) << "the timed ones ended";
    // Stops one from the middle and the last one started, leaving 6 - 2 = 4 to tick in the next
    // frame.
    r->StopSequence(forever[2]);
    r->StopSequence(forever[5]);
    EXPECT_EQ(r->runningSequenceCount(), 4u);
    r->log.clear();
    engine.RunFrames(1);
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "tick"), 4);
    r->StopAllSequences();
    EXPECT_EQ(r->runningSequenceCount(), 0u);
    r->log.clear();
    engine.RunFrames(2);
    EXPECT_TRUE(r->log.empty());
}
