#include <gtest/gtest.h>

#include "examples/ExampleHatchery.h"
#include "harness/HeadlessGame.h"
#include "platform/object/SceneObject.h"

using namespace dino;

// The example scene of the build runs its sequences: the hatchery hatches on schedule and every
// chick is gone again after its lifetime.
TEST(ExampleScene, HatcheryHatchesAndCleansUp) {
    HeadlessGame game;
    ASSERT_TRUE(game.LoadSceneFile(std::string(DINO_SOURCE_DIR) + "/assets/Scenes/example.scene.json"));
    SceneObject& hatchery = game.Find("Hatchery");
    game.StepSeconds(0.45f);
    EXPECT_EQ(hatchery.children().size(), 1u);
    game.StepSeconds(2);
    EXPECT_EQ(hatchery.GetComponent<ExampleHatchery>()->hatched, 4);
    EXPECT_TRUE(hatchery.children().empty());
    EXPECT_NE(game.Field("Sign", "ExampleSpinner", "degreesPerSecond"), "");
}
