/*
 * Drives an Engine with fixed or hand-given frame lengths and checks how many physics steps,
 * updates and module callbacks come out. StepCounter counts from the script side, and PhaseModule
 * writes each engine phase into a log that the test compares as a whole.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"

using namespace dino;

namespace {
struct StepCounter : Script {
    int fixed = 0, frames = 0;
    std::vector<float> fixedDeltas;
    void FixedUpdate() override {
        ++fixed;
        fixedDeltas.push_back(Time::deltaTime());
    }
    void Update() override { ++frames; }
};

struct PhaseModule : EngineModule {
    // Borrowed from the test, so the vector has to outlive the engine that owns the module;
    // declaring it before the engine ensures that.
    std::vector<std::string>* log;
    explicit PhaseModule(std::vector<std::string>* l) : log(l) {}
    void OnInput() override { log->push_back("input"); }
    void OnPhysicsStep(float) override { log->push_back("physics"); }
    void OnTouchDispatch() override { log->push_back("touch"); }
    void OnAfterUpdate() override { log->push_back("anim"); }
    void OnRender() override { log->push_back("render"); }
    void OnGUI() override { log->push_back("gui"); }
    void OnEndOfFrame() override { log->push_back("end"); }
};
}  // namespace

TEST(Frame, PhysicsStepsFollowScaledTimeInWholeSteps) {
    Engine engine{EngineOptions{.fixedFrameDelta = 1.f / 60.f}};
    auto* c = SceneObject::Create("c")->AddComponent<StepCounter>();
    engine.RunFrames(60);  // one second: fifty 0.02 s steps
    EXPECT_EQ(c->fixed, 50);
    EXPECT_EQ(c->frames, 60);
    EXPECT_FLOAT_EQ(c->fixedDeltas.front(), 0.02f) << "deltaTime reads the fixed step inside physics steps";

    // At half speed 60 frames add only 0.5 s of scaled time, which is 25 steps of 0.02 s. The
    // scaled clock then reads 1.0 + 0.5 = 1.5 s and the unscaled one 2 s.
    Time::setTimeScale(0.5f);
    c->fixed = 0;
    engine.RunFrames(60);
    EXPECT_EQ(c->fixed, 25);
    EXPECT_NEAR(Time::time(), 1.5f, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 2.f, 1e-4);

    Time::setTimeScale(0);
    c->fixed = 0;
    engine.RunFrames(30);
    EXPECT_EQ(c->fixed, 0) << "a stopped clock runs no physics step";
    EXPECT_EQ(c->frames, 150) << "but frames go on";
    EXPECT_EQ(Time::frameCount(), 150);
}

TEST(Frame, CatchUpIsCapped) {
    Engine engine{EngineOptions{.maxPhysicsStepsPerFrame = 4}};
    auto* c = SceneObject::Create("c")->AddComponent<StepCounter>();
    engine.Frame(0.3f);  // a hitch of 15 steps' worth
    EXPECT_EQ(c->fixed, 4);
    engine.Frame(0.02f);
    // Four steps ran in the hitch and the short frame is worth one more, with one to spare for a
    // remainder. Carrying the 11 skipped steps over would run four again and reach 8.
    EXPECT_LE(c->fixed, 6) << "the debt beyond the cap is dropped, not carried into a spiral";
}

TEST(Frame, ModulesRunInTheFrameOrder) {
    std::vector<std::string> log;
    // One frame lasts exactly one physics step, so "physics" appears once in the log.
    Engine engine{EngineOptions{.fixedFrameDelta = 0.02f}};
    engine.AddModule(std::make_unique<PhaseModule>(&log));
    engine.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"input", "physics", "touch", "anim", "render", "gui", "end"}));
}
