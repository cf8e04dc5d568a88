#include "interactions/group1/CaneTriggerEvent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "interactions/pattern/InteractionFixture.h"
#include "platform/physics/HingeJoint2D.h"

namespace dino::test {
namespace {

// A vine hung at its top from (0, 2.14), as in the small props room; it reaches down to 0.84.
const char* const kCane = R"(
    { "name": "Cane", "position": [0, 2.14],
      "components": [
        { "type": "SpriteRenderer", "sprite": "Textures/forest/smallprops_vine", "sortingOrder": 39 },
        { "type": "RigidBody2D", "mass": 1, "drag": 1.2, "angularDrag": 0.8 },
        { "type": "BoxCollider2D", "size": [0.34, 1.3], "offset": [0, -0.65], "isTrigger": true },
        { "type": "HingeJoint2D", "anchor": [0, 0], "useLimits": true, "lowerAngle": -60, "upperAngle": 60 },
        { "type": "CaneTriggerEvent", "m_Force": 100 } ] })";

class CaneTest : public InteractionTest {
  protected:
    void Prepare(float playerX) {
        Load(kCane, playerX);
        cane = &game.Find("Cane");
        body = cane->GetComponent<RigidBody2D>();
        joint = cane->GetComponent<HingeJoint2D>();
        ASSERT_TRUE(body && joint);
    }
    float TopDrift() const {
        const Vector3 top = cane->transform().position();
        return std::hypot(top.x, top.y - 2.14f);
    }
    SceneObject* cane = nullptr;
    RigidBody2D* body = nullptr;
    HingeJoint2D* joint = nullptr;
};

// The dinosaur walks through the vine: it swings away from it about its top, and once the dinosaur
// has gone on, gravity brings it back to hang straight.
struct Walk {
    const char* name;
    float from;  // where the dinosaur starts
    bool right;  // which way it walks
    float sign;  // which way the vine's foot swings first: -1 to -x (clockwise), 1 to +x
};

class CaneWalk : public CaneTest, public ::testing::WithParamInterface<Walk> {};

TEST_P(CaneWalk, SwingsAwayAboutItsTopAndComesBack) {
    const Walk w = GetParam();
    Prepare(w.from);
    ASSERT_TRUE(WalkUntil(
        w.right, [&] { return std::fabs(joint->jointAngle()) > 5; }, 4));
    EXPECT_GT(joint->jointAngle() * w.sign, 5) << "away from the dinosaur";
    float widest = 0, drift = 0;
    ASSERT_TRUE(WalkUntil(w.right, [&] {
        widest = std::max(widest, std::fabs(joint->jointAngle()));
        drift = std::max(drift, TopDrift());
        return std::fabs(player->transform().position().x) > 3;
    }));
    EXPECT_GT(widest, 15);
    EXPECT_LE(widest, 61) << "within its limits";
    EXPECT_LT(drift, 0.02f) << "the top stays where it is tied";
    game.StepSeconds(8);
    EXPECT_NEAR(joint->jointAngle(), 0, 3) << "hangs straight again";
}

INSTANTIATE_TEST_SUITE_P(BothSides, CaneWalk,
                         ::testing::Values(Walk{"FromTheRight", 3, false, -1},
                                           Walk{"FromTheLeft", -3, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The push's direction from where the dinosaur stands when it touches the vine: level with the
// vine counts as left of it. Anything but the dinosaur pushes nothing.
struct Touch {
    const char* name;
    float dx;  // the toucher's x from the vine's
    const char* tag;
    float sign;  // of the vine's velocity after the step: 0 for none
};

class CaneTouch : public CaneTest, public ::testing::WithParamInterface<Touch> {};

TEST_P(CaneTouch, PushIsAwayFromTheDinosaur) {
    const Touch t = GetParam();
    Prepare(8);
    player->setTag(t.tag);
    player->transform().setPosition({t.dx, kStandY, 0});
    game.StepFrames(2);
    const float vx = body->velocity().x;
    if (t.sign == 0)
        EXPECT_NEAR(vx, 0, 1e-4f);
    else
        EXPECT_GT(vx * t.sign, 0.1f) << vx;
}

INSTANTIATE_TEST_SUITE_P(Cases, CaneTouch,
                         ::testing::Values(Touch{"Right", 0.3f, "Player", -1},
                                           Touch{"Left", -0.3f, "Player", 1}, Touch{"Level", 0, "Player", 1},
                                           Touch{"NotTheDinosaur", 0.3f, "Untagged", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dino::test
