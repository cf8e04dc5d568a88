#include "interactions/group2/RotateBridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "interactions/group2/Player_SeaMonster.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/audio/AudioModule.h"

namespace dino::test {
namespace {

// The sea monster's room at x = 0 with the bridge in it: the pivot at x 5 on the ground line.
const char* const kRoom = R"(
    { "template": "Prefabs/Mountain/seamonster", "name": "SeaMonster", "position": [0, 0] })";

class RotateBridgeTest : public InteractionTest {
  protected:
    void Open(float playerX) {
        Load(kRoom, playerX);
        SceneObject& room = game.Find("SeaMonster");
        monsterPlay = room.GetComponent<Player_SeaMonster>();
        plank = room.FindChild("TiltBridge")->FindChild("Plank");
        bridge = plank->GetComponent<RotateBridge>();
        button = room.FindChild("TiltBridge")->FindChild("Button");
        ASSERT_TRUE(monsterPlay && bridge && button);
        ASSERT_EQ(bridge->_PlayerAndSeaMonster.get(), monsterPlay) << "the typed link in the room";
        game.StepSeconds(0.3f);
    }
    float Tilt() const { return -plank->transform().localEulerAngles().z; }
    float Angle() const {
        const float z = plank->transform().localEulerAngles().z;
        return z > 180 ? 360 - z : -z;
    }
    static bool Heard(const char* clip) {
        if (AudioModule* a = AudioModule::Find())
            for (const StartedClip& c : a->mixer().StartedSince(0))
                if (c.name == clip) return true;
        return false;
    }

    Player_SeaMonster* monsterPlay = nullptr;
    RotateBridge* bridge = nullptr;
    SceneObject* plank = nullptr;
    SceneObject* button = nullptr;
};

struct TiltCase {
    float east;  // the dinosaur's distance east of the pivot
    float tilt;  // degrees
};

void PrintTo(const TiltCase& c, std::ostream* os) {
    *os << c.east << " units east";
}

class RotateBridgeTilt : public RotateBridgeTest, public ::testing::WithParamInterface<TiltCase> {};

// The tilt grows 1.5 degrees a unit east of the pivot (none west of it), up to 21; the tap holds the dinosaur
// for the 0.5 s tween only (then PlayerControl alone), and plays no sound.
TEST_P(RotateBridgeTilt, TheTapTiltsByDistance) {
    Open(-4);
    const float pivot = bridge->_PointTr->position().x;
    player->transform().setPosition({pivot + GetParam().east, kStandY + 2, 0});
    player->GetComponent<RigidBody2D>()->setBodyType(RigidbodyType2D::Kinematic);  // held there
    bridge->OnClickButtonEvent();
    EXPECT_TRUE(bridge->m_OpenBridge);
    EXPECT_NEAR(bridge->m_Dis, GetParam().tilt, 1e-3f);
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    EXPECT_FALSE(monsterPlay->m_isTrigger);
    game.StepSeconds(0.45f);
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl) << "held through the tween";
    game.StepSeconds(0.1f);
    EXPECT_NEAR(Angle(), GetParam().tilt, 0.05f);
    EXPECT_EQ(control->_ControlMode, ControlMode::PlayerControl);
    EXPECT_FALSE(Heard("touch_blinking"));
}

INSTANTIATE_TEST_SUITE_P(Distances, RotateBridgeTilt,
                         ::testing::Values(TiltCase{-3, 0}, TiltCase{0, 0}, TiltCase{2, 3}, TiltCase{6, 9},
                                           TiltCase{14, 21}));

// 14 or more units east the tilt is at its full 21 degrees.
TEST_F(RotateBridgeTest, FarEastTiltsFully) {
    for (const float east : {14.0f, 20.0f}) {
        Open(-4);
        player->transform().setPosition({bridge->_PointTr->position().x + east, kStandY, 0});
        bridge->OnClickButtonEvent();
        EXPECT_FLOAT_EQ(bridge->m_Dis, RotateBridge::kMaxTilt) << east;
    }
}

// A tap while another play holds the dinosaur does nothing: no tilt, control stays with the system.
TEST_F(RotateBridgeTest, TheTapIsRefusedOutsidePlayerControl) {
    Open(-4);
    control->_ControlMode = ControlMode::SystemControl;
    Tap(*button);
    game.StepSeconds(0.6f);
    EXPECT_FALSE(bridge->m_OpenBridge);
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    EXPECT_TRUE(monsterPlay->m_isTrigger);
}

// Opened with the dinosaur west of the pivot: the tilt is 0 and walking back onto the plank's start
// closes it; while open, the sea monster's hint stays hidden over its start area.
TEST_F(RotateBridgeTest, OpenKeepsTheMonsterHintHiddenAndThePivotClosesIt) {
    Open(0.9f);  // on the sea monster's spot, west of the pivot
    SceneObject* monsterButton = monsterPlay->_Button.get();
    ASSERT_TRUE(ColliderOn(*monsterButton));
    Tap(*button);
    EXPECT_TRUE(bridge->m_OpenBridge);
    EXPECT_FALSE(ColliderOn(*monsterButton));
    game.StepSeconds(0.6f);
    EXPECT_FALSE(ColliderOn(*monsterButton)) << "feet in its area, but the bridge is open";
    EXPECT_FALSE(ColliderOn(*button));
    // Stepping onto the plank from the west closes it at the first notice (its tilt is 0 there).
    ASSERT_TRUE(WalkUntil(
        true, [&] { return !bridge->m_OpenBridge; }, 5));
    EXPECT_LT(player->transform().position().x, bridge->_PointTr->position().x + 0.5f);
    EXPECT_NEAR(Angle(), 0, 1e-3f);
    EXPECT_TRUE(monsterPlay->m_isTrigger);
    EXPECT_TRUE(ColliderOn(*button)) << "the hint is back";
}

// Opened out on the plank, the bridge follows the dinosaur walking back (its tilt by the distance
// at every step) and closes at the pivot.
TEST_F(RotateBridgeTest, WalkingBackToThePivotClosesIt) {
    Open(9);  // on the plank, 4 east of the pivot
    ASSERT_NEAR(player->transform().position().x, 9, 0.1f);
    Tap(*button);
    ASSERT_TRUE(bridge->m_OpenBridge);
    game.StepSeconds(0.6f);
    const float pivot = bridge->_PointTr->position().x;
    EXPECT_NEAR(Angle(), (player->transform().position().x - pivot) * RotateBridge::kDegreesPerUnit, 0.2f)
        << "tilted by the distance";
    float worst = 0;  // the greatest gap between the tilt and the rule while walking back
    ASSERT_TRUE(WalkUntil(
        false,
        [&] {
            if (bridge->m_OpenBridge)
                worst = std::max(worst, std::abs(Angle() - (player->transform().position().x - pivot) *
                                                               RotateBridge::kDegreesPerUnit));
            return !bridge->m_OpenBridge;
        },
        6));
    EXPECT_LT(worst, 0.5f) << "the bridge follows the dinosaur";
    EXPECT_NEAR(player->transform().position().x, bridge->_PointTr->position().x, 0.3f);
    EXPECT_NEAR(Angle(), 0, 1e-3f);
    EXPECT_TRUE(monsterPlay->m_isTrigger);
}

// Walking onto the far part tips the plank fully with the dinosaur held for the tween: it stops
// there and stands on the plank, instead of walking on under the system off its sinking end.
TEST_F(RotateBridgeTest, TheFarPartStopsTheWalkWhileThePlankTips) {
    Open(8);  // on the plank, 3 east of the pivot
    Tap(*button);
    game.StepSeconds(0.6f);
    ASSERT_EQ(control->_ControlMode, ControlMode::PlayerControl);
    control->_Right = true;
    control->_State = State::Walk;
    ASSERT_TRUE(game.StepUntil([&] { return control->_ControlMode == ControlMode::SystemControl; }, 3))
        << "the far part takes the dinosaur";
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_FALSE(control->_Right);
    const float reached = player->transform().position().x;
    game.StepSeconds(0.4f);
    EXPECT_NEAR(Angle(), RotateBridge::kMaxTilt, 2) << "tipping fully";
    EXPECT_NEAR(player->transform().position().x, reached, 0.3f) << "it stood";
    const float end = bridge->_PointTr->position().x + 7 * std::cos(Angle() * 3.14159265f / 180);
    EXPECT_LT(player->transform().position().x, end - 0.3f) << "still on the plank";
}

}  // namespace
}  // namespace dino::test
