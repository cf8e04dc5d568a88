#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "WaterTestKit.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "water/FloatingObject.h"
#include "water/Water.h"

namespace dino::test {
namespace {

constexpr float kG = 9.81f;
constexpr float kDt = 0.02f;

class WaterBuoyancy : public WaterTest {
  protected:
    // 20 x 10 at the origin: the rest top is y = 5, the triggers reach down to y = -5.
    Water& Pool(const std::function<void(Water&)>& more = {}) {
        return PlaceWater([&](Water& s) {
            s._Size = {20, 10};
            if (more) more(s);
        });
    }
    // The upward force on a body in its second step in the water (the first step lists it), in
    // units of its weight at gravity scale 1: ((v2 - v1) / dt + g * scale) / g.
    float MeasureLift(const BodySetup& setup) {
        SceneObject& body = PlaceBody(setup);
        auto* rb = body.GetComponent<RigidBody2D>();
        game.StepFrames(1);
        const float v1 = rb->velocity().y;
        game.StepFrames(1);
        const float v2 = rb->velocity().y;
        DestroyImmediate(&body);
        return ((v2 - v1) / kDt + kG * setup.gravityScale) / kG;
    }
};

TEST_F(WaterBuoyancy, LiftFollowsImmersionDensityAndGravityScale) {
    Pool([](Water& s) { s._Drag = 0; });
    game.StepFrames(1);
    struct Case {
        const char* what;
        BodySetup body;
        float lift;  // immersed fraction * gravity scale / density
    } cases[] = {
        {"wholly below", {.position = {0, 0}}, 1},
        {"wholly below, density 2", {.position = {0, 0}, .density = 2}, 0.5f},
        {"half in", {.position = {0, 5}}, 0.5f},
        {"float box wholly above the rest top", {.position = {0, 4.6f}, .center = {0, 1}}, 0},
        {"sunk half a box deeper", {.position = {0, 4.5f}, .sinkDepth = 0.5f}, 0.5f},
        {"gravity scale 2", {.position = {0, 0}, .gravityScale = 2}, 2},
        {"density 0.5, half in", {.position = {0, 5}, .density = 0.5f}, 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(MeasureLift(c.body), c.lift, 0.02f) << c.what;
}

TEST_F(WaterBuoyancy, NoLiftWithoutPhysicsOrInAnimationWater) {
    struct Case {
        bool usePhysics;
        Water::Type type;
        float lift;
    } cases[] = {{true, Water::Type::Interaction, 1},
                 {false, Water::Type::Interaction, 0},
                 {true, Water::Type::Animation, 0}};
    Water& w = Pool([](Water& s) { s._Drag = 0; });
    game.StepFrames(1);
    for (const Case& c : cases) {
        w._UsePhysics = c.usePhysics;
        w._Type = c.type;
        EXPECT_NEAR(MeasureLift({.position = {0, 0}}), c.lift, 0.02f)
            << c.usePhysics << " " << static_cast<int>(c.type);
    }
}

TEST_F(WaterBuoyancy, FloatingBodySettlesAtItsDensityDepth) {
    Pool([](Water& s) { s._Drag = 3; });  // heavy drag: settled within seconds
    struct Case {
        float density, sinkDepth;
    } cases[] = {{0.25f, 0}, {0.5f, 0}, {0.75f, 0}, {0.5f, 0.2f}};
    std::vector<SceneObject*> bodies;
    for (size_t i = 0; i < std::size(cases); ++i)
        bodies.push_back(&PlaceBody({.position = {-6 + 4.f * i, 6.5f},
                                     .density = cases[i].density,
                                     .sinkDepth = cases[i].sinkDepth}));
    game.StepSeconds(8);
    for (size_t i = 0; i < bodies.size(); ++i) {
        // Lift equals weight where the immersed fraction is the density: the box's bottom lies
        // density + sink depth below the rest top.
        const float bottom = bodies[i]->GetComponent<FloatingObject>()->m_Pos().y - 0.5f;
        EXPECT_NEAR(bottom, 5 - cases[i].density - cases[i].sinkDepth, 0.02f)
            << "density " << cases[i].density;
        EXPECT_NEAR(bodies[i]->GetComponent<RigidBody2D>()->velocity().y, 0, 0.02f);
    }
}

TEST_F(WaterBuoyancy, ADraggedKinematicBodyGetsNoBuoyancy) {
    Water& w = Pool();
    SceneObject& held = PlaceBody({.position = {-2, 0}, .density = 0.5f, .type = RigidbodyType2D::Kinematic});
    SceneObject& free = PlaceBody({.position = {2, 0}, .density = 0.5f});
    game.StepSeconds(1);
    EXPECT_EQ(w.rigidbodies().size(), 2u) << "both are listed";
    EXPECT_EQ(held.transform().position(), (Vector3{-2, 0, 0}));
    EXPECT_EQ(held.GetComponent<RigidBody2D>()->velocity(), (Vector2{0, 0}));
    EXPECT_GT(free.transform().position().y, 1) << "the dynamic twin rises";
}

TEST_F(WaterBuoyancy, FixRotationTurnsAFloatingBodyUpright) {
    Pool();
    SceneObject& fixed =
        PlaceBody({.position = {-3, 4.5f}, .density = 0.5f, .rotation = 40, .fixRotation = true});
    SceneObject& loose = PlaceBody({.position = {3, 4.5f}, .density = 0.5f, .rotation = 40});
    game.StepSeconds(2);
    auto angle = [](SceneObject& o) {
        float z = o.transform().eulerAngles().z;
        return z > 180 ? z - 360 : z;
    };
    EXPECT_NEAR(angle(fixed), 0, 40 * 0.2f) << "about 2 % of the angle goes each step";
    EXPECT_NEAR(angle(loose), 40, 1);
}

TEST_F(WaterBuoyancy, AngularDragCalmsTheSpinOfALightBody) {
    Pool();
    // Neutral (lift equals weight when wholly under) and light to turn: a third of a unit square.
    SceneObject& chip = PlaceBody({.position = {0, 0}, .size = {0.3f, 0.3f}});
    auto* rb = chip.GetComponent<RigidBody2D>();
    rb->setVelocity({0, 0});
    rb->setAngularVelocity(90);
    float largest = 0;
    for (int step = 0; step < 50; ++step) {
        game.StepFrames(1);
        largest = std::max(largest, std::fabs(rb->angularVelocity()));
    }
    EXPECT_LE(largest, 90.f) << "the drag never turns the spin over and up";
    EXPECT_LT(std::fabs(rb->angularVelocity()), 1.f);
}

TEST_F(WaterBuoyancy, ABodyStaysListedUntilItsLastColliderLeaves) {
    Water& w = Pool();
    // Two stacked colliders on one kinematic body, moved by hand.
    SceneObject& body = PlaceBody({.position = {0, 0}, .type = RigidbodyType2D::Kinematic});
    body.AddComponent<BoxCollider2D>()->setOffset({0, 1.2f});
    game.StepFrames(2);
    ASSERT_EQ(w.floatingObjects().size(), 1u);
    body.transform().setPosition({0, 5.2f, 0});  // the upper box (y 5.9 to 6.9) is out, the lower is in
    game.StepFrames(2);
    EXPECT_EQ(w.floatingObjects().size(), 1u);
    body.transform().setPosition({0, 9, 0});
    game.StepFrames(2);
    EXPECT_TRUE(w.floatingObjects().empty());
    body.transform().setPosition({0, 0, 0});
    game.StepFrames(2);
    EXPECT_EQ(w.floatingObjects().size(), 1u) << "and is listed again when it comes back";
}

TEST_F(WaterBuoyancy, EnteringSoundsByItsSpeedUnlessTheDinosaurIsHeld) {
    for (bool held : {false, true}) {
        SceneObject& player = PlacePlayer(held);
        Water& w = Pool([](Water& s) { s._IntoWaterAudio = Clip("water_surface_enter", 0.5); });
        // A kinematic body coming down at 4 units/s: the sound's volume is 0.05 times that.
        SceneObject& body =
            PlaceBody({.position = {0, 6}, .velocity = {0, -4}, .type = RigidbodyType2D::Kinematic});
        game.StepSeconds(0.3f);
        EXPECT_EQ(w.floatingObjects().size(), held ? 0u : 1u) << held;
        SceneObject* audio = w.gameObject().FindChild("Audio:water_surface_enter");
        ASSERT_EQ(audio != nullptr, !held) << held;
        if (audio) {
            EXPECT_NEAR(audio->GetComponent<AudioSource>()->volume, 0.2f, 1e-4f);
        }
        for (SceneObject* o : {&body, &w.gameObject(), &player}) DestroyImmediate(o);
    }
}

// Dropped into the water, the dinosaur is not listed while it is just let go; once its landing is
// over, it floats like any other body instead of sinking to the bottom.
TEST_F(WaterBuoyancy, ABodyThatCameInWhileHeldFloatsOnceTheDropIsOver) {
    SceneObject& player = PlacePlayer(true);
    Water& w = Pool([](Water& s) { s._IntoWaterAudio = Clip("water_surface_enter", 0.5); });
    PlaceBody({.position = {0, 6}, .velocity = {0, -4}, .type = RigidbodyType2D::Kinematic});
    game.StepSeconds(0.3f);
    ASSERT_TRUE(w.floatingObjects().empty());
    player.GetComponent<StandInSwimmer>()->held = false;
    game.StepFrames(2);
    EXPECT_EQ(w.floatingObjects().size(), 1u);
    EXPECT_EQ(w.gameObject().FindChild("Audio:water_surface_enter"), nullptr) << "no entering sound late";
}

}  // namespace
}  // namespace dino::test
