#include <gtest/gtest.h>

#include "examples/ExampleStepCounter.h"
#include "examples/ExampleTriggerTint.h"
#include "harness/HeadlessGame.h"
#include "platform/object/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"

using namespace dino;

// The physics, rendering and animation example plays as described: apples fall through the zone
// and come to rest on the ground, the kinematic shuttle trips the static gate, the animation's events
// reach the character's script, and the ribbon has its mesh.
TEST(PlaygroundScene, EveryServiceDoesItsPart) {
    HeadlessGame game;
    ASSERT_TRUE(game.LoadSceneFile(std::string(DINO_SOURCE_DIR) + "/assets/Scenes/playground.scene.json"));
    auto* zone = game.Find("AppleZone").GetComponent<ExampleTriggerTint>();
    auto* gate = game.Find("Gate").GetComponent<ExampleTriggerTint>();
    auto* gateSprite = game.Find("Gate").GetComponent<SpriteRenderer>();
    ASSERT_TRUE(zone && gate && gateSprite);
    const Color gateNormal = gateSprite->color;

    bool tintedWhileInside = false;
    ASSERT_TRUE(game.StepUntil(
        [&] {
            if (gate->inside > 0) tintedWhileInside = gateSprite->color == gate->tint;
            return gate->entered > 0 && gate->inside == 0;
        },
        5))
        << "the shuttle passes the gate within one period";
    EXPECT_TRUE(tintedWhileInside);
    EXPECT_EQ(gateSprite->color, gateNormal) << "the tint goes once the shuttle has left";

    game.StepSeconds(2);
    EXPECT_EQ(zone->entered, 3) << "every apple fell through the zone";
    EXPECT_EQ(zone->inside, 0);
    for (const char* apple : {"Apple 1", "Apple 2", "Apple 3"})
        EXPECT_NEAR(game.Find(apple).transform().position().y, -2.6f + 0.22f, 0.05f)
            << apple << " rests on the ground";

    int steps = game.Find("Dino").GetComponent<ExampleStepCounter>()->steps;
    EXPECT_NEAR(steps, 2 * Time::time(), 1) << "two animation events a second, each once";
    auto* ribbon = game.Find("Ribbon").GetComponent<MeshRenderer>();
    ASSERT_TRUE(ribbon->mesh);
    EXPECT_EQ(ribbon->mesh->triangles().size(), 32u * 6);
}
