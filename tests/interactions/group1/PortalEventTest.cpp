// The portal pair: a trip from either end takes the dinosaur to the other one, facing the way that
// entrance faces, and gives it back.
#include "interactions/group1/PortalEvent.h"

#include <gtest/gtest.h>

#include <string>

#include "interactions/pattern/InteractionFixture.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"

namespace dino::test {
namespace {

// The upper room's entrance stands at x 5.5 (facing left); the lower room's, at x -6, is stretched
// to twice its width, its scale (2, 1, 1): the dinosaur must come out facing right, at its own size.
constexpr const char* kRooms = R"(
    { "template": "Prefabs/Forest/portal_upper", "name": "PortalUpper", "position": [4, 0] },
    { "template": "Prefabs/Forest/portal_lower", "name": "PortalLower", "position": [-6, 0],
      "set": { "DownEnter": { "scale": [2, 1, 1] } } })";

class PortalTest : public InteractionTest {
  protected:
    void SetUp() override {
        Load(kRooms, 6.5f);
        portal = game.Find("PortalUpper").GetComponent<PortalEvent>();
        ASSERT_TRUE(portal);
    }
    bool ControlBack() const {
        return control->_ControlMode == ControlMode::PlayerControl && control->_State == State::Stop;
    }
    PortalEvent* portal = nullptr;
};

TEST_F(PortalTest, AnUpTripComesOutAtTheLowerEndFacingItsWayAtItsOwnSize) {
    control->_Right = true;  // as after a walk to the right
    game.StepSeconds(0.4f);
    ASSERT_TRUE(ColliderOn(game.Find("PortalUpper/ArrowUp"))) << "the feet are in the upper area";
    Tap(game.Find("PortalUpper/ArrowUp"));
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    EXPECT_TRUE(control->_Left) << "the entrance is to the left";
    EXPECT_FALSE(control->_Right) << "and only one way is walked";
    ASSERT_TRUE(game.StepUntil([&] { return ControlBack(); }, 6));
    const Vector3 at = player->transform().position();
    EXPECT_NEAR(at.x, -6, 1e-3f);
    EXPECT_NEAR(at.y, 0.67f, 0.05f);
    EXPECT_TRUE(Near(player->transform().localScale(), {1, 1, 1})) << "the entrance's sign, not its size";
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(follow->_IsFollow);
    game.StepFrames(1);
    EXPECT_FALSE(portal->m_Up) << "the copies go with the trip";
    EXPECT_FALSE(portal->m_Down);
}

TEST_F(PortalTest, ADownTripComesOutAtTheUpperEndFacingLeft) {
    player->transform().setPosition({-5.6f, 0.67f, 0});
    game.StepSeconds(0.4f);
    ASSERT_TRUE(ColliderOn(game.Find("PortalLower/ArrowDown")));
    Tap(game.Find("PortalLower/ArrowDown"));
    ASSERT_TRUE(game.StepUntil([&] { return ControlBack(); }, 6));
    EXPECT_NEAR(player->transform().position().x, 5.5f, 1e-3f);
    EXPECT_TRUE(Near(player->transform().localScale(), {-1, 1, 1}));
}

}  // namespace
}  // namespace dino::test
