#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"
#include "platform/time/Sequence.h"

using namespace dino;

namespace {

struct PauseListener : EngineModule {
    std::vector<bool>* heard;
    explicit PauseListener(std::vector<bool>* h) : heard(h) {}
    void OnApplicationPause(bool paused) override { heard->push_back(paused); }
};

// Counts the scaled time it is given and wakes from a timed wait.
struct Walker : Script {
    float walked = 0;
    bool arrived = false;
    void Update() override { walked += Time::deltaTime(); }
    Co Arrive(float seconds) {
        co_await WaitSeconds(seconds);
        arrived = true;
    }
};

class Pause : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.AddModule(std::make_unique<PauseListener>(&heard));
        walker = SceneObject::Create("walker")->AddComponent<Walker>();
    }
    Engine engine{EngineOptions{.fixedFrameDelta = 0.1f}};
    std::vector<bool> heard;
    Walker* walker = nullptr;
};

}  // namespace

TEST_F(Pause, HoldsGameTimeAndResumesWhereItStopped) {
    walker->StartSequence(walker->Arrive(0.5f));
    engine.RunFrames(3);  // 0.3 s of the 0.5 s wait
    const double timeAtPause = engine.clock().time;
    engine.SetPaused(true);
    EXPECT_EQ(engine.clock().timeScale, 0);
    engine.RunFrames(50);  // five seconds away
    EXPECT_DOUBLE_EQ(engine.clock().time, timeAtPause);
    EXPECT_FALSE(walker->arrived) << "a timed wait must not run out while the game is paused";

    engine.SetPaused(false);
    EXPECT_EQ(engine.clock().timeScale, 1);
    engine.RunFrames(1);
    EXPECT_FALSE(walker->arrived) << "0.4 s of the wait have passed";
    engine.RunFrames(1);
    EXPECT_TRUE(walker->arrived);
    EXPECT_NEAR(walker->walked, 0.5f, 1e-4f) << "only the frames in play moved the walker";
}

TEST_F(Pause, ResumingRestoresTheScaleTheGameHadUnlessAScriptChoseAnother) {
    struct Case {
        float before;        // the scale when the game went to the background
        float setWhileAway;  // a script's choice while paused (< 0: none)
        float after;
    } cases[] = {
        {1, -1, 1},
        {0.5f, -1, 0.5f},
        {0, -1, 0},      // a scene that held time itself keeps holding it
        {1, 2, 2},       // a script that chose a scale while paused keeps it
        {0.5f, 0, 0.5f}  // setting 0 while away is no choice: the pause's own 0
    };
    for (const Case& c : cases) {
        engine.clock().timeScale = c.before;
        engine.SetPaused(true);
        if (c.setWhileAway >= 0) engine.clock().timeScale = c.setWhileAway;
        engine.SetPaused(false);
        EXPECT_EQ(engine.clock().timeScale, c.after) << "before " << c.before << ", set " << c.setWhileAway;
    }
}

TEST_F(Pause, ModulesHearEachChangeOnce) {
    engine.SetPaused(true);
    engine.SetPaused(true);
    EXPECT_TRUE(engine.paused());
    engine.SetPaused(false);
    engine.SetPaused(false);
    EXPECT_FALSE(engine.paused());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}
