#include "interactions/group1/DoorEvent.h"

#include <gtest/gtest.h>

#include "interactions/pattern/InteractionFixture.h"
#include "platform/render/SpriteRenderer.h"

namespace dino::test {
namespace {

const char* const kDoor = R"(
    { "name": "Door", "position": [0, 0],
      "components": [
        { "type": "SpriteRenderer", "sprite": "Textures/forest/smallprops_door", "sortingOrder": 60 },
        { "type": "BoxCollider2D", "size": [1.2, 2.2], "offset": [0, 1.1], "isTrigger": true },
        { "type": "DoorEvent" } ] })";

class DoorEventTest : public InteractionTest {
  protected:
    void SetUp() override {
        Load(kDoor, 4);
        door = game.Find("Door").GetComponent<SpriteRenderer>();
    }
    float Alpha() const { return door->color.a; }
    SpriteRenderer* door = nullptr;
};

// Walking behind the door: it fades to 0.6 in 0.2 s and stays there while the dinosaur is behind
// it, whichever of its colliders come and go; once the dinosaur is out, it is opaque again.
TEST_F(DoorEventTest, SeeThroughWhileTheDinosaurIsBehindIt) {
    EXPECT_EQ(Alpha(), 1);
    ASSERT_TRUE(WalkUntil(false, [&] { return Alpha() < 1; }));
    game.StepSeconds(0.1f);
    EXPECT_GT(Alpha(), DoorEvent::kSeeThrough + 0.05f) << "fading, not a jump";
    game.StepSeconds(0.12f);
    EXPECT_NEAR(Alpha(), DoorEvent::kSeeThrough, 1e-4f);
    float highest = 0;
    ASSERT_TRUE(WalkUntil(false, [&] {
        highest = std::max(highest, Alpha());
        return player->transform().position().x < -0.2f;
    }));
    EXPECT_NEAR(highest, DoorEvent::kSeeThrough, 1e-4f) << "no flicker while it is behind the door";
    ASSERT_TRUE(WalkUntil(false, [&] { return player->transform().position().x < -3; }));
    game.StepSeconds(0.3f);
    EXPECT_EQ(Alpha(), 1);
}

// Nothing but the dinosaur makes it see-through.
TEST_F(DoorEventTest, OthersLeaveItOpaque) {
    player->setTag("Untagged");
    ASSERT_TRUE(WalkUntil(false, [&] { return player->transform().position().x < 0; }));
    game.StepSeconds(0.3f);
    EXPECT_EQ(Alpha(), 1);
}

}  // namespace
}  // namespace dino::test
