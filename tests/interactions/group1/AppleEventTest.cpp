#include "interactions/group1/AppleEvent.h"

#include <gtest/gtest.h>

#include "interactions/pattern/InteractionFixture.h"
#include "platform/audio/AudioModule.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"

namespace dino::test {
namespace {

// A bush at the origin with one apple 1 up, as the small props room has them; the dinosaur stands
// right of it, in the view.
const char* const kBush = R"(
    { "name": "Bush", "position": [0, 0],
      "components": [ { "type": "SpriteRenderer", "sprite": "Textures/forest/smallprops_bush", "sortingOrder": 40 } ],
      "children": [
        { "name": "Apple", "position": [0.2, 1.0],
          "components": [
            { "type": "SpriteRenderer", "sprite": "Textures/forest/apple", "sortingOrder": 45 },
            { "type": "RigidBody2D", "mass": 0.2, "constraints": "FreezeAll" },
            { "type": "CircleCollider2D", "radius": 0.24, "isTrigger": true },
            { "type": "AppleEvent", "_LandCollider": "#land" } ],
          "children": [ { "id": "land", "name": "Land", "components": [ { "type": "CircleCollider2D", "radius": 0.18 } ] } ] } ] })";

const Vector3 kHanging{0.2f, 1.0f, 0};

enum class Start { Tap, Bump };

class AppleEventTest : public InteractionTest, public ::testing::WithParamInterface<Start> {
  protected:
    void SetUp() override {
        Load(kBush, 3.5f);
        apple = &game.Find("Bush/Apple");
        event = apple->GetComponent<AppleEvent>();
        ASSERT_TRUE(event);
    }
    // Drops the apple the way the case says: a tap on it, or the dinosaur walking into it.
    void Drop(Start how) {
        if (how == Start::Tap) {
            Tap(*apple);
        } else {
            ASSERT_TRUE(WalkUntil(
                false, [&] { return event->m_Drog; }, 4));
        }
        ASSERT_TRUE(event->m_Drog);
    }
    static int Knocks() {
        int n = 0;
        for (auto& s : AudioModule::Find()->mixer().StartedSince(0))
            n += s.name == "collide_1" || s.name == "collide_2";
        return n;
    }
    // The dinosaur leaves far to the right; the camera follows it, and the bush goes out of view.
    void LookAway() {
        player->transform().setPosition({40, kStandY, 0});
        game.StepSeconds(1);
    }
    bool Hangs() const {
        return !event->m_Drog && Near(apple->transform().localPosition(), kHanging) && ColliderOn(*apple);
    }

    SceneObject* apple = nullptr;
    AppleEvent* event = nullptr;
};

TEST_P(AppleEventTest, FallsOnceAndHangsAgainOnlyOutOfView) {
    EXPECT_TRUE(Hangs());
    Drop(GetParam());
    EXPECT_EQ(Knocks(), 1);
    EXPECT_FALSE(ColliderOn(*apple)) << "a fallen apple reacts to nothing";
    EXPECT_TRUE(Near(event->m_AppleInitPos, kHanging));
    game.StepSeconds(1.5f);
    EXPECT_NEAR(apple->transform().position().y, 0.18f, 0.05f) << "landed on the ground";
    EXPECT_FALSE(apple->FindChild("Land")->GetComponent<Collider2D>()->enabled()) << "lying still";
    const Vector3 lying = apple->transform().position();
    ASSERT_TRUE(WalkUntil(false, [&] { return player->transform().position().x < -2; }));
    EXPECT_TRUE(Near(apple->transform().position(), lying))
        << "the dinosaur walks over it, not shoving it along";

    EXPECT_TRUE(event->m_Drog) << "never back while the bush is seen";
    LookAway();
    EXPECT_TRUE(Hangs());
    EXPECT_EQ(apple->GetComponent<RigidBody2D>()->constraints(), RigidbodyConstraints2D::FreezeAll);
    EXPECT_FALSE(apple->FindChild("Land")->GetComponent<Collider2D>()->enabled()) << "no wall for the walk";
    game.StepSeconds(1);
    EXPECT_TRUE(Near(apple->transform().localPosition(), kHanging)) << "held still";
    EXPECT_EQ(Knocks(), 1);
}

// A second knock reaching a falling apple (another of the dinosaur's colliders, a tap in the same
// moment) plays nothing and keeps the place it hung at; once out of view it hangs there again.
TEST_P(AppleEventTest, ASecondKnockKeepsTheHangingPlace) {
    Drop(GetParam());
    game.StepSeconds(0.3f);
    ASSERT_LT(apple->transform().localPosition().y, kHanging.y - 0.2f) << "on its way down";
    event->OnTriggerEnter2D(*player->GetComponent<Collider2D>());
    event->OnClick();
    EXPECT_EQ(Knocks(), 1);
    EXPECT_TRUE(Near(event->m_AppleInitPos, kHanging));
    LookAway();
    EXPECT_TRUE(Hangs());
}

INSTANTIATE_TEST_SUITE_P(TapOrBump, AppleEventTest, ::testing::Values(Start::Tap, Start::Bump),
                         [](const auto& info) { return info.param == Start::Tap ? "Tap" : "Bump"; });

}  // namespace
}  // namespace dino::test
