/*
 * Plays the baked demo scene in a headless game from its load to rest. The test first waits up to
 * five seconds for splash particles and a splash sound, then lets the bodies settle for eight more
 * and compares each one's resting depth with its density.
 */
#include <gtest/gtest.h>

#include <string>

#include "WaterTestKit.h"
#include "harness/HeadlessGame.h"
#include "platform/object/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "water/FloatingObject.h"
#include "water/Water.h"

namespace dino::test {
namespace {

// The demo scene as the build makes it: baked, splashing, and everything afloat in the end.
TEST(WaterScene, BakedPoolSplashesAndFloatsEveryBody) {
    HeadlessGame game;
    LogLines log;
    ASSERT_TRUE(game.LoadSceneFile(std::string(DINO_BINARY_DIR) + "/Scenes/water.scene.json"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "the build's copy of the scene is baked";
    SceneObject& pool = game.Find("Pool");
    Water* w = pool.GetComponent<Water>();
    ASSERT_TRUE(w && w->IsBuilt());

    bool splashed = false, sounded = false;
    ASSERT_TRUE(game.StepUntil(
        [&] {
            // Each flag stays set once its object has been seen, since the particles and the sound
            // need not exist in the same step.
            splashed = splashed || pool.FindChild("water_splash(Clone)");
            sounded = sounded || pool.FindChild("Audio:water_surface_splash");
            return splashed && sounded;
        },
        5))
        << "particles " << splashed << ", sound " << sounded;

    game.StepSeconds(8);
    const float top = pool.transform().position().y + w->_Size.y / 2;
    for (const char* name : {"Dino 1", "Dino 2", "Crate 1", "Crate 2", "Apple 1", "Apple 2"}) {
        auto* f = game.Find(name).GetComponent<FloatingObject>();
        ASSERT_TRUE(f) << name;
        const float bottom = f->m_Pos().y - f->_Size.y / 2;
        // The immersed share of the height equals the density: a body 1 high with density 0.5
        // rests with its bottom 0.5 below the top.
        EXPECT_NEAR(bottom, top - f->_Density * f->_Size.y, 0.03f)
            << name << " floats at its density's depth";
    }
    EXPECT_EQ(w->floatingObjects().size(), 6u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace dino::test
