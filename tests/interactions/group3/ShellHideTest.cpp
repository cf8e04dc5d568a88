/*
 * Checks that the shells listed on a ShellHide component fade from opaque to fully transparent.
 * The first test builds a small scene and calls the event directly, so it can sample the fade at
 * known times. The second loads the room's own prefab and only lets time pass, so the crab has to
 * start the fade itself.
 */
#include "interactions/group3/ShellHide.h"

#include <gtest/gtest.h>

#include "interactions/pattern/InteractionFixture.h"
#include "platform/object/World.h"
#include "platform/render/SpriteRenderer.h"

namespace dino::test {
namespace {

const char* const kShells = R"(
    { "id": "a", "name": "ShellA", "position": [-1, 0.1],
      "components": [ { "type": "SpriteRenderer", "sprite": "Textures/sky/scenery_shell_pink" } ] },
    { "id": "b", "name": "ShellB", "position": [1, 0.1],
      "components": [ { "type": "SpriteRenderer", "sprite": "Textures/sky/scenery_shell_pink" } ],
      "children": [ { "name": "Stripe",
                      "components": [ { "type": "SpriteRenderer", "sprite": "Textures/sky/scenery_shell_pink" } ] } ] },
    { "id": "c", "name": "ShellC", "position": [2, 0.1],
      "components": [ { "type": "SpriteRenderer", "sprite": "Textures/sky/scenery_shell_pink" } ] },
    { "name": "Hider", "components": [ { "type": "ShellHide", "_Shells": ["#a", "#b", "#c"] } ] })";

class ShellHideTest : public InteractionTest {
  protected:
    float Alpha(const char* path) { return game.Find(path).GetComponent<SpriteRenderer>()->color.a; }
};

// Every shell, its children too, fades out in half a second; one destroyed before is skipped.
TEST_F(ShellHideTest, TheEventFadesEveryShellOutInHalfASecond) {
    Load(kShells, 6);
    // The frame stepped next lets the destruction finish, so the event meets a dead entry in its
    // list.
    Destroy(&game.Find("ShellC"));
    game.StepFrames(1);
    game.Find("Hider").GetComponent<ShellHide>()->ShellHideEvent();
    // Half of the 0.5 s fade leaves alpha 1 - 0.25 / 0.5 = 0.5; the 0.06 tolerance allows 0.03 s
    // of timing slack.
    game.StepSeconds(0.25f);
    for (const char* shell : {"ShellA", "ShellB", "ShellB/Stripe"})
        EXPECT_NEAR(Alpha(shell), 0.5f, 0.06f) << shell;
    // 0.55 s in total is past the end, so alpha must be exactly 0.
    game.StepSeconds(0.3f);
    for (const char* shell : {"ShellA", "ShellB", "ShellB/Stripe"}) EXPECT_FLOAT_EQ(Alpha(shell), 0) << shell;
}

// The room's crab gathers the shells once it is seen: its clip calls the event.
TEST_F(ShellHideTest, TheRoomsCrabTakesTheShellsAway) {
    Load(R"({ "template": "Prefabs/SkyIsland/scenery", "name": "Scenery", "position": [-2, 0] })", -6);
    SceneObject* crab = game.Find("Scenery").FindChild("Crab");
    ASSERT_TRUE(crab && crab->GetComponent<ShellHide>());
    const auto& shells = crab->GetComponent<ShellHide>()->_Shells;
    // An empty list would make front() below undefined.
    ASSERT_FALSE(shells.empty());
    for (const auto& s : shells) EXPECT_FLOAT_EQ(s->GetComponent<SpriteRenderer>()->color.a, 1);
    ASSERT_TRUE(
        game.StepUntil([&] { return shells.front()->GetComponent<SpriteRenderer>()->color.a == 0; }, 6));
    for (const auto& s : shells) EXPECT_FLOAT_EQ(s->GetComponent<SpriteRenderer>()->color.a, 0);
}

}  // namespace
}  // namespace dino::test
