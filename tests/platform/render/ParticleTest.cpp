#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RenderFixtures.h"
#include "platform/math/Mathf.h"
#include "platform/render/ParticleSystem.h"

using namespace dino;

namespace {

using Particles = std::vector<ParticleSystem::Particle>;

ParticleSystem* MakeSystem(ParticleShape shape) {
    auto* o = SceneObject::Create("splash");
    o->transform().setPosition({1, 2, 0});
    auto* p = o->AddComponent<ParticleSystem>();
    p->shape = shape;
    p->burstCount = 20;
    p->startLifetime = 0.5f;
    return p;
}

// Positions after `frames` frames of a fresh engine seeded with `seed`.
Particles RunSeeded(uint32_t seed, ParticleShape shape, int frames, bool autoSeed = true) {
    Engine engine{EngineOptions{.fixedFrameDelta = 0.02f, .seed = seed}};
    engine.AddModule(std::make_unique<RenderModule>(RenderSettings{.backend = RenderBackend::None}));
    ParticleSystem* p = MakeSystem(shape);
    p->useAutoRandomSeed = autoSeed;
    p->randomSeed = 7;
    p->Play();  // played again so the fixed seed set just above takes effect
    engine.RunFrames(frames);
    return p->particles();
}

bool Same(const Particles& a, const Particles& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i].position == b[i].position) || !(a[i].velocity == b[i].velocity)) return false;
    return true;
}

class ParticleTest : public test::RenderTest {};

}  // namespace

TEST(ParticleRepeat, SameSeedSameParticlesOtherSeedOthers) {
    for (ParticleShape shape : {ParticleShape::Cone, ParticleShape::Circle}) {
        const Particles a = RunSeeded(42, shape, 5);
        ASSERT_EQ(a.size(), 20u);
        EXPECT_TRUE(Same(a, RunSeeded(42, shape, 5))) << "shape " << int(shape);
        EXPECT_FALSE(Same(a, RunSeeded(43, shape, 5))) << "shape " << int(shape);
        // A fixed seed ignores the engine's.
        EXPECT_TRUE(Same(RunSeeded(1, shape, 5, false), RunSeeded(2, shape, 5, false)))
            << "shape " << int(shape);
    }
}

TEST_F(ParticleTest, ShapesAimWhereTheObjectPoints) {
    ParticleSystem* cone = MakeSystem(ParticleShape::Cone);
    cone->angle = 10;
    cone->radius = 0;
    // The cone runs along local +z; this turn (the water's splash with a level surface) aims it up.
    cone->transform().setEulerAngles({-90, 90, -90});
    ParticleSystem* circle = MakeSystem(ParticleShape::Circle);
    circle->radius = 0;
    engine.RunFrames(1);
    for (const auto& p : cone->particles()) {
        const float speed = p.velocity.Magnitude();
        EXPECT_GT(p.velocity.y, speed * std::cos(10.5f * Mathf::Deg2Rad) - 1e-3f)
            << "within 10 degrees of up";
    }
    for (const auto& p : circle->particles())
        EXPECT_NEAR(p.velocity.Magnitude(), circle->startSpeed, 1e-3) << "in the x-y plane at full speed";
}

TEST_F(ParticleTest, LifetimeGravityAndStopAction) {
    ParticleSystem* p = MakeSystem(ParticleShape::Circle);
    p->gravityModifier = 1;
    p->startSpeed = 0;
    p->stopAction = ParticleStopAction::Destroy;
    p->duration = 0.2f;  // done once the cycle is over and the last particle has died
    Ref<SceneObject> obj(&p->gameObject());
    engine.RunFrames(1);  // the burst; particles start still
    engine.RunFrames(10);
    ASSERT_EQ(p->particleCount(), 20);
    // v = g t after 10 frames of 0.02 s.
    EXPECT_NEAR(p->particles()[0].velocity.y, -9.81f * 0.2f, 1e-3);
    EXPECT_TRUE(p->isPlaying());
    engine.RunFrames(20);  // past the particles' 0.5 s lifetime
    EXPECT_FALSE(obj) << "destroyed when done";
}

TEST_F(ParticleTest, LoopingBurstsEachCycleAndStopEnds) {
    ParticleSystem* p = MakeSystem(ParticleShape::Circle);
    p->looping = true;
    p->duration = 0.2f;
    p->startLifetime = 10;
    p->burstCount = 3;
    p->rateOverTime = 50;  // one per 0.02 s frame
    engine.RunFrames(10);  // 0.2 s: one burst, ten from the rate, and the second cycle's burst is due
    EXPECT_EQ(p->particleCount(), 13);
    engine.RunFrames(1);
    EXPECT_EQ(p->particleCount(), 17);
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    engine.RunFrames(5);
    EXPECT_EQ(p->particleCount(), 17) << "stopping ends emission, not the particles";
    p->Stop(true);
    EXPECT_EQ(p->particleCount(), 0);
}
