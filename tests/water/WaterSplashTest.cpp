/*
 * Calls Splash directly on a still water and checks which node is pushed, how hard, and which
 * particles and sounds appear. Pushes are read as differences in the node velocities around a
 * call, and effects are counted as children of the water object. The tests that expect a sound
 * first step past the opening sound gap, and the rate test replays the random source to predict
 * its count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "WaterTestKit.h"
#include "platform/math/Random.h"
#include "platform/object/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Clock.h"
#include "water/Water.h"

namespace dino::test {
namespace {

class WaterSplash : public WaterTest {
  protected:
    // A still 10 x 3 water of 50 segments (nodes 0.2 apart from x = -5), in view of the camera.
    Water& Still(const std::function<void(Water&)>& more = {}) {
        PlaceCamera(0);
        Water& w = PlaceWater([&](Water& s) {
            s._Tension = 0;  // keep pushed velocities as they are for the checks
            // Runs after the default, so a test may override the tension, and still before
            // PlaceWater builds the nodes, so a changed size or edge count shapes them.
            if (more) more(s);
        });
        game.StepFrames(2);  // started and seen by the camera
        return w;
    }
    // The nodes whose velocity differs from `before`.
    static std::vector<int> Moved(const Water& w, const std::vector<float>& before) {
        // Exact comparison works because no frame is stepped between the copy and the check, so
        // only Splash can have changed a velocity. The indices come out in ascending order.
        std::vector<int> out;
        for (size_t i = 0; i < before.size(); ++i)
            if (w._Velocities[i] != before[i]) out.push_back(static_cast<int>(i));
        return out;
    }
};

TEST_F(WaterSplash, OnlyTheNodeRowTakesASplash) {
    // 16 segments over 8 units: nodes 0.5 apart from x = -4, so node halves are exact.
    Water& w = Still([](Water& s) {
        s._Size = {8, 3};
        s._EdgeCount = 16;
    });
    struct Case {
        float x;
        int node;  // -1: nothing happens
    } cases[] = {
        {-4.0001f, -1}, {4.0001f, -1}, {-4, 0},     {4, 16},
        {0.3f, 9},      {-2.75f, 2},   {-2.25f, 4},  // halves go to the even node
    };
    // The node is (x + 4) / 0.5, rounded: 0.3 gives 8.6 and so node 9, -2.75 gives 2.5 and so 2,
    // -2.25 gives 3.5 and so 4. A point just past either end is dropped, not clamped to the end
    // node.
    for (const Case& c : cases) {
        std::vector<float> before = w._Velocities;
        w.Splash(c.x, {0, -10});
        std::vector<int> moved = Moved(w, before);
        if (c.node < 0) {
            EXPECT_TRUE(moved.empty()) << "x " << c.x;
        } else {
            ASSERT_EQ(moved.size(), 1u) << "x " << c.x;
            EXPECT_EQ(moved[0], c.node) << "x " << c.x;
        }
    }
}

TEST_F(WaterSplash, PushIsTheScaledAndLimitedVelocity) {
    Water& w = Still([](Water& s) {
        s._VelocityScale = {1, 2};
        s._MaxVelocity = {20, 30};
    });
    struct Case {
        Vector2 velocity;
        float push;  // 0.8 vy + 0.2 |vx| of velocity / 10, scaled and limited to 5 % of the maximum
    } cases[] = {
        {{0, -5}, 0.8f * -1.0f},
        {{3, 0}, 0.2f * 0.3f},
        {{-3, 2}, 0.8f * 0.4f + 0.2f * 0.3f},
        {{40, -40}, 0.8f * -1.5f + 0.2f * 1.0f},
    };
    // Scaling comes before the limit. For (40, -40), a tenth is (4, -4), scaled (4, -8), limited
    // to (1, -1.5), which makes a push of -1.2 + 0.2 = -1. Sideways speed counts by its size, so
    // (-3, 2) gives 0.32 + 0.06.
    for (const Case& c : cases) {
        // Pushes add up on node 10 over the cases, so each is measured from the velocity just
        // before it.
        const float before = w._Velocities[10];
        w.Splash(w._NodeXs[10], c.velocity);
        EXPECT_NEAR(w._Velocities[10] - before, c.push, 1e-5f) << c.velocity.x << ", " << c.velocity.y;
    }
}

TEST_F(WaterSplash, ParticlesAndSoundFollowTheRateAndTheSoundGap) {
    Water& w = Still([](Water& s) {
        s._Splash = SplashTemplate();
        s._SplashAudio = Clip("water_surface_splash", 0.2);
        s._SplashRate = 1;
        s._Color = {0.1f, 0.2f, 0.9f, 0.6f};
    });
    game.StepSeconds(0.4f);  // past the first gap after the start
    ASSERT_TRUE(w.gameObject().GetComponent<MeshRenderer>()->isVisible());
    w.Splash(1, {4, -10});  // v / 10 = (0.4, -1)
    ASSERT_EQ(ChildrenNamed(w.gameObject(), "water_splash(Clone)"), 1);
    EXPECT_EQ(ChildrenNamed(w.gameObject(), "Audio:water_surface_splash"), 1);
    SceneObject* fx = w.gameObject().FindChild("water_splash(Clone)");
    auto* ps = fx->GetComponent<ParticleSystem>();
    EXPECT_EQ(ps->startColor, w._Color);
    // With v / 10 = (0.4, -1) the speed is 3.5 squared plus 5 = 17.25, and the lifetime below is
    // 0.8 + 0.5 + 4 = 5.3 seconds.
    EXPECT_NEAR(ps->startSpeed, std::pow(2.5f + 1, 2.f) + 5, 1e-4f);
    const float lifetime = 2 * 0.4f + 0.5f + 4 * 1;
    EXPECT_NEAR(ps->startLifetime, lifetime, 1e-5f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_NEAR(fx->transform().position().x, 1, 1e-4f);
    // Node 30 lies at x = -5 + 30 * 0.2 = 1, right at the splash; the particles start half a unit
    // below its height.
    EXPECT_NEAR(fx->transform().position().y, w._NodeYs[30] - 0.5f, 1e-4f);

    w.Splash(1, {4, -10});  // within the shortest gap: particles again, no second sound
    EXPECT_EQ(ChildrenNamed(w.gameObject(), "water_splash(Clone)"), 2);
    EXPECT_EQ(ChildrenNamed(w.gameObject(), "Audio:water_surface_splash"), 1);
    game.StepSeconds(0.32f);  // past the longest gap; the 0.2 s sound is over and gone
    EXPECT_EQ(ChildrenNamed(w.gameObject(), "Audio:"), 0);
    w.Splash(1, {4, -10});
    EXPECT_EQ(ChildrenNamed(w.gameObject(), "Audio:water_surface_splash"), 1);
    // Counted from the third splash, the youngest, so the two older ones have run out as well.
    game.StepSeconds(lifetime + 0.1f);
    EXPECT_EQ(ChildrenNamed(w.gameObject(), "water_splash(Clone)"), 0)
        << "each splash goes after its lifetime";
    EXPECT_EQ(ChildrenNamed(w.gameObject(), "Audio:"), 0);
}

TEST_F(WaterSplash, RateDrawDecidesWhichSplashesShow) {
    Water& w = Still([](Water& s) {
        s._Splash = SplashTemplate();
        s._SplashRate = 0.4f;  // no clip: one draw per splash
    });
    // Replay the engine's draws to know which of the next splashes pass.
    Random::Seed(77);
    int expected = 0;
    for (int i = 0; i < 40; ++i) expected += Random::value() < 0.4f ? 1 : 0;
    // Seeding again rewinds the source, so each splash meets the draw counted for it above. Any
    // further draw per splash would shift the sequence and spoil the expected count.
    Random::Seed(77);
    for (int i = 0; i < 40; ++i) w.Splash(0, {0, -1});
    EXPECT_EQ(ChildrenNamed(w.gameObject(), "water_splash(Clone)"), expected);
    // The two bounds make sure the seed gives a mix; otherwise a water that showed all splashes or
    // none could pass.
    EXPECT_GT(expected, 0);
    EXPECT_LT(expected, 40);
}

TEST_F(WaterSplash, NoTemplateNoParticlesNoSoundButThePush) {
    Water& w = Still([](Water& s) {
        s._SplashAudio = Clip("water_surface_splash", 0.5);
        s._SplashRate = 1;
    });
    game.StepSeconds(0.4f);
    const float before = w._Velocities[25];
    w.Splash(0, {0, -10});
    EXPECT_LT(w._Velocities[25], before);
    // One detector stands for each of the 50 segments, so a particle or audio child would raise
    // the count. The clip is set and the gap has passed, yet without a template the sound stays
    // away too.
    EXPECT_EQ(w.gameObject().children().size(), 50u) << "the detectors only";
}

TEST_F(WaterSplash, ADraggedDinosaurShowsNothingButStillPushes) {
    for (bool held : {true, false}) {
        SceneObject& player = PlacePlayer(held);
        Water& w = Still([](Water& s) {
            s._Splash = SplashTemplate();
            s._SplashAudio = Clip("water_surface_splash", 0.5);
            s._SplashRate = 1;
        });
        game.StepSeconds(0.4f);
        const float before = w._Velocities[25];
        w.Splash(0, {0, -10});
        const bool shows = !held;
        EXPECT_LT(w._Velocities[25], before);
        EXPECT_EQ(ChildrenNamed(w.gameObject(), "water_splash(Clone)"), shows ? 1 : 0) << held;
        EXPECT_EQ(ChildrenNamed(w.gameObject(), "Audio:"), shows ? 1 : 0) << held;
        // Both passes share one game, so the water, the player and the camera placed by Still must
        // go before the next pass places its own. Still does not return the camera, hence the
        // search by name.
        DestroyImmediate(&w.gameObject());
        DestroyImmediate(&player);
        DestroyImmediate(SceneObject::Find("Main Camera"));
    }
}

TEST_F(WaterSplash, AnimationWaterNeverSplashesButItsIdleWavesRun) {
    Water& w = Still([](Water& s) {
        s._Type = Water::Type::Animation;
        s._Splash = SplashTemplate();
        s._SplashRate = 1;
        // No pushers yet, so the splash check below is not mixed with idle waves; they are
        // switched on after it.
        s._IdleWaveNum = 0;
    });
    std::vector<float> before = w._Velocities;
    w.Splash(0, {0, -10});
    EXPECT_TRUE(Moved(w, before).empty());
    EXPECT_EQ(ChildrenNamed(w.gameObject(), "water_splash(Clone)"), 0);

    w._IdleWaveNum = 2;
    w._IdleWaveForce = 0.05f;
    w._IdleWavesSpeed = 10;
    std::vector<float> heights = w._NodeYs;
    game.StepFrames(5);
    EXPECT_NE(w._NodeYs, heights) << "springs and idle waves still run";
}

}  // namespace
}  // namespace dino::test
