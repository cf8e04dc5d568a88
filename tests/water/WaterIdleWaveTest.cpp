#include <gtest/gtest.h>

#include <vector>

#include "WaterTestKit.h"
#include "platform/object/SceneObject.h"
#include "water/Water.h"

namespace dino::test {
namespace {

class WaterIdleWave : public WaterTest {
  protected:
    // 40 nodes; the pushers are set after authoring, so their walk starts at column 0.
    Water& Forty(int pushers, float force, float speed) {
        Water& w = PlaceWater([](Water& s) {
            s._EdgeCount = 39;
            s._IdleWaveNum = 0;
        });
        game.StepFrames(1);
        w._IdleWaveNum = pushers;
        w._IdleWaveForce = force;
        w._IdleWavesSpeed = speed;
        return w;
    }
    static std::vector<int> Pushed(const Water& w) {
        std::vector<int> out;
        for (size_t i = 0; i < w.idleForces().size(); ++i)
            if (w.idleForces()[i] != 0) out.push_back(static_cast<int>(i));
        return out;
    }
};

TEST_F(WaterIdleWave, TwoPushersWalkTwentyColumnsAndStartAgain) {
    // Half a node per step (25 nodes/s at 0.02 s): a push on every column change, every other step.
    Water& w = Forty(2, 0.1f, 25);
    std::vector<int> columns;
    for (int step = 0; step < 76; ++step) {  // two rounds of 38 steps
        w.IdleWave();
        std::vector<int> pushed = Pushed(w);
        if (pushed.empty()) continue;
        ASSERT_EQ(pushed.size(), 2u) << "step " << step;
        EXPECT_EQ(pushed[1], pushed[0] + 20) << "the second pusher is a column away";
        EXPECT_FLOAT_EQ(w.idleForces()[pushed[0]], -0.1f);
        columns.push_back(pushed[0]);
    }
    std::vector<int> expected;
    for (int round = 0; round < 2; ++round)
        for (int c = 0; c < 20; ++c) expected.push_back(c);
    EXPECT_EQ(columns, expected) << "0..19 once each, then 0 again after 19";
}

TEST_F(WaterIdleWave, TooManyPushersOrNoForceMeansNoIdleWaves) {
    struct Case {
        int pushers;
        float force;
    } cases[] = {{5, 0.1f} /* 50 > 40 nodes */, {2, 0}, {0, 0.1f}};
    for (const Case& c : cases) {
        Water& w = Forty(c.pushers, c.force, 25);
        for (int step = 0; step < 10; ++step) {
            w.IdleWave();
            EXPECT_TRUE(Pushed(w).empty()) << c.pushers << " pushers, force " << c.force;
        }
        DestroyImmediate(&w.gameObject());
    }
}

TEST_F(WaterIdleWave, APushLiftsItsNodeForOneStep) {
    Water& w = Forty(2, 0.1f, 25);
    game.StepFrames(1);  // counter 0.5: column 0, nodes 0 (held at rest by the edge) and 20
    EXPECT_GT(w._Velocities[20], 0) << "a negative idle force lifts the node";
    game.StepFrames(1);  // 1.0: column 1
    EXPECT_EQ(Pushed(w), (std::vector<int>{1, 21}));
    game.StepFrames(1);  // 1.5: same column
    EXPECT_TRUE(Pushed(w).empty()) << "a push lasts one step";
    game.StepFrames(1);  // 2.0: column 2
    EXPECT_EQ(Pushed(w), (std::vector<int>{2, 22}));
    w._IdleWaveForce = 0;  // switched off right after a push
    game.StepFrames(1);
    EXPECT_TRUE(Pushed(w).empty()) << "the last push does not linger";
}

}  // namespace
}  // namespace dino::test
