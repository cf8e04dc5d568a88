#include "interactions/group3/Player_BubbleMachine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "core/App.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/object/Transform.h"

namespace dino::test {
namespace {

// The SkyIsland's bubble machine room with its origin (the machine's foot) at 0.
const char* const kRoom = R"(
    { "template": "Prefabs/SkyIsland/bubble", "name": "Bubble", "position": [0, 0] })";

constexpr const char* kLoadName = "player_bubblemachine_load(Clone)";

class BubbleMachineTest : public InteractionTest {
  protected:
    void LoadRoom(float playerX) {
        // The view centred above the dinosaur, as on the island.
        Load(kRoom, {playerX, kStandY}, [] { CameraFollow::Main()->_YOffset = 0.73f; });
        room = &game.Find("Bubble");
        machine = room->GetComponent<Player_BubbleMachine>();
        button = room->FindChild("Button");
        ASSERT_TRUE(machine && button);
    }
    SceneObject* LoadUnder(bool left) const {
        return (left ? machine->_LoadLeftParent : machine->_LoadRightParent)->FindChild(kLoadName);
    }
    SceneObject* AnyLoad() const { return LoadUnder(true) ? LoadUnder(true) : LoadUnder(false); }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    float RodAngle() const {
        const float z = machine->_ControlRod->transform().localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    // Walked into the start area from where it stands, then a tap on the hint or a drop onto it
    // `dropOffset` beside its middle.
    void Start(bool byTap, float dropOffset) {
        const bool toRight = player->transform().position().x < 0;
        ASSERT_TRUE(WalkUntil(toRight, [&] { return ColliderOn(*button); }));
        game.StepSeconds(0.3f);
        if (byTap) {
            Tap(*button);
        } else {
            player->transform().setPosition(button->transform().position() + Vector3{dropOffset, 0, 0});
            control->_State = State::DragEnd;
        }
    }

    SceneObject* room = nullptr;
    Player_BubbleMachine* machine = nullptr;
    SceneObject* button = nullptr;
};

struct RideCase {
    const char* name;
    bool byTap;
    float from;        // where the dinosaur starts
    float dropOffset;  // a drop's x beside the hint's middle
    bool left;         // the side it rides from
};
void PrintTo(const RideCase& c, std::ostream* os) {
    *os << c.name;
}

class BubbleMachineRide : public BubbleMachineTest, public ::testing::WithParamInterface<RideCase> {};

// The nearer side and its facing; the load object under that side's parent at its offset, playing the
// ride while the dinosaur is hidden and the camera is the ride's; the rod pulled over 1.4 s in, the
// camera gliding to where the follow will frame the end point; the dinosaur out at the far side's
// end point 4.4 s in with the facing it had, the rod back, and 4.7 s in the child has it again with
// the load object gone and the camera following without a jump.
TEST_P(BubbleMachineRide, RidesOverTheMachineAndComesOutAtTheEndPoint) {
    const RideCase& c = GetParam();
    LoadRoom(c.from);
    Start(c.byTap, c.dropOffset);
    ASSERT_TRUE(game.StepUntil([&] { return AnyLoad() != nullptr; }, 4));
    SceneObject* load = LoadUnder(c.left);
    ASSERT_TRUE(load) << "under the " << (c.left ? "left" : "right") << " parent";
    const Transform& start = c.left ? *machine->_StartLeft : *machine->_StartRight;
    const Transform& end = c.left ? *machine->_EndLeft : *machine->_EndRight;
    const float facing = c.left ? 1 : -1;
    EXPECT_NEAR(player->transform().position().x, start.position().x, 1e-3f) << "stood on the start point";
    EXPECT_FLOAT_EQ(player->transform().localScale().x, facing);
    EXPECT_TRUE(Near(load->transform().localPosition(), Player_BubbleMachine::kLoadOffset));
    EXPECT_TRUE(Near(load->transform().localScale(), {1, 1, 1}));
    EXPECT_EQ(load->GetComponent<Animator>()->currentStateName(), "Player_BubbleMachine");
    EXPECT_EQ(machine->m_LoadPlayerJump.get(), load);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(follow->_IsFollow);
    EXPECT_FALSE(InControl());
    const float rest = RodAngle();

    game.StepSeconds(Player_BubbleMachine::kPullSeconds - 0.05f);
    EXPECT_NEAR(RodAngle(), rest, 0.01f) << "not pulled yet";
    game.StepSeconds(0.05f + Player_BubbleMachine::kRodSeconds + 0.05f);
    EXPECT_NEAR(RodAngle(), rest - Player_BubbleMachine::kRodTurn, 0.5f) << "pulled clockwise";

    const float out = Player_BubbleMachine::kFloatSeconds - Player_BubbleMachine::kRodSeconds - 0.05f;
    game.StepSeconds(out - 0.05f);
    EXPECT_FALSE(player->activeSelf()) << "still riding";
    game.StepSeconds(0.1f);
    ASSERT_TRUE(player->activeSelf()) << "out at 4.4 s";
    EXPECT_NEAR(player->transform().position().x, end.position().x, 1e-3f);
    EXPECT_NEAR(player->transform().position().y, end.position().y, 0.03f) << "standing there";
    EXPECT_FLOAT_EQ(player->transform().localScale().x, facing) << "the facing it had at the start";
    const Vector3 aim = end.position() + Vector3{follow->_XOffset, follow->_YOffset, 0};
    const Vector3 camera = follow->transform().position();
    EXPECT_NEAR(camera.x, aim.x, 1e-3f) << "the glide ended where the follow frames the end point";
    EXPECT_NEAR(camera.y, aim.y, 1e-3f);
    EXPECT_FALSE(InControl());

    game.StepSeconds(Player_BubbleMachine::kSwingSeconds + Player_BubbleMachine::kSettleSeconds);
    EXPECT_NEAR(RodAngle(), rest, 0.5f) << "swung back where it started";
    EXPECT_TRUE(InControl()) << "the child's again 4.7 s in";
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_FALSE(control->_Left || control->_Right);
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_TRUE(machine->m_OpenPassiveTrigger);
    game.StepFrames(2);
    EXPECT_FALSE(AnyLoad()) << "released";
    EXPECT_NEAR(follow->transform().position().x, camera.x, 1e-3f) << "no jump when following again";
    EXPECT_NEAR(follow->transform().position().y, camera.y, 0.03f) << "the body settles on the ground";
}

INSTANTIATE_TEST_SUITE_P(Starts, BubbleMachineRide,
                         ::testing::Values(RideCase{"TapFromTheLeft", true, -6, 0, true},
                                           RideCase{"DropFromTheLeft", false, -6, -0.4f, true},
                                           RideCase{"TapFromTheRight", true, 6, 0, false},
                                           RideCase{"DropFromTheRight", false, 6, 0.4f, false},
                                           RideCase{"DroppedRightOnTheMiddleRidesFromTheRight", false, -6, 0,
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second start while a ride runs (a drop's delayed start, a stray call) changes nothing: one load
// object, and the child has the dinosaur back on time.
TEST_F(BubbleMachineTest, ASecondStartDuringARideIsIgnored) {
    LoadRoom(-6);
    Start(true, 0);
    ASSERT_TRUE(game.StepUntil([&] { return AnyLoad() != nullptr; }, 4));
    game.StepSeconds(1);
    machine->OnClickButtonEvent();
    const auto loads = [&] {
        int n = 0;
        for (const auto& child : machine->_LoadLeftParent->children()) n += child->name() == kLoadName;
        return n;
    };
    bool one = true;
    ASSERT_TRUE(game.StepUntil(
        [&] {
            one = one && loads() <= 1;
            return InControl();
        },
        4));
    EXPECT_TRUE(one) << "one load object all along";
    EXPECT_NEAR(player->transform().position().x, machine->_EndLeft->position().x, 1e-3f);
    const bool again = game.StepUntil([&] { return !InControl() || !player->activeSelf(); }, 3);
    EXPECT_FALSE(again) << "no second ride afterwards";
    EXPECT_FALSE(AnyLoad());
}

// The load template never comes (a bundle that is not there): the dinosaur is given back where it
// stopped, shown, the rod untouched, the camera following, and the hint shows again for the feet
// still in the area.
TEST_F(BubbleMachineTest, AMissingTemplateGivesTheDinosaurBack) {
    LoadRoom(6);
    App* app = App::MgrConfig();
    ASSERT_TRUE(app);
    app->_AssetType = AssetType::Bundle;  // no bundles here: the template never arrives
    const float rest = RodAngle();
    Start(true, 0);
    ASSERT_TRUE(game.StepUntil([&] { return !machine->m_Right && !InControl(); }, 3)) << "arrived";
    const bool back = game.StepUntil([&] { return InControl(); }, InteractionEvent::kLoadPatience + 3);
    app->_AssetType = AssetType::Resource;
    ASSERT_TRUE(back);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(Near(player->transform().position(), machine->_StartRight->position(), 0.05f));
    EXPECT_FALSE(AnyLoad());
    EXPECT_NEAR(RodAngle(), rest, 0.01f);
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_TRUE(machine->m_OpenPassiveTrigger);
    game.StepFrames(2);
    EXPECT_TRUE(ColliderOn(*button)) << "the feet are still in the area";
}

}  // namespace
}  // namespace dino::test
