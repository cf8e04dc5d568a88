#include "interactions/group3/Player_Elevator.h"

#include <gtest/gtest.h>

#include <string>

#include "core/App.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioModule.h"
#include "platform/render/SpriteRenderer.h"

namespace dino::test {
namespace {

// The SkyIsland's elevator room with its origin at x = 0 (the lower landing is the fixture's
// ground), and the cliff east of it with the top landing at y 9 from x 6. The lower boarding points
// are at 0.5 and 4.3, the right pedal between them at 2.4; the top one at (4.3, 9.67) on the stage.
const char* const kRoom = R"(
    { "template": "Prefabs/SkyIsland/elevator", "name": "Elevator", "position": [0, 0] },
    { "name": "Cliff", "tag": "Floor", "position": [12, 4.5],
      "components": [ { "type": "BoxCollider2D", "size": [12, 9] } ] })";

class ElevatorTest : public InteractionTest {
  protected:
    void Open(Vector2 playerAt = {-3, kStandY}) {
        Load(kRoom, playerAt);
        room = &game.Find("Elevator");
        lift = room->GetComponent<Player_Elevator>();
        ASSERT_TRUE(lift);
        down = lift->_ButtonDown.get();
        up = lift->_ButtonUp.get();
    }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    SceneObject* JumpLoad() const { return lift->_PedalRight->FindChild("playerjumplift_load(Clone)"); }
    SceneObject* DragonLoad() const { return lift->_PedalLeft->FindChild("wubodragon_load(Clone)"); }
    static bool Heard(const std::string& clip) {
        if (AudioModule* a = AudioModule::Find())
            for (const StartedClip& c : a->mixer().StartedSince(0))
                if (c.name == clip) return true;
        return false;
    }
    static std::string StateOf(SceneObject* o) {
        Animator* a = o ? o->GetComponent<Animator>() : nullptr;
        return a ? a->currentStateName() : "";
    }
    Vector3 Local(SceneObject* o) const { return o->transform().localPosition(); }
    // The ride up from wherever the dinosaur stands at the lower landing, by a tap on the hint.
    void RideUp() {
        ASSERT_TRUE(WalkUntil(true, [&] { return ColliderOn(*down); }));
        game.StepSeconds(0.3f);
        Tap(*down);
        ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 12));
    }
    // The dinosaur stands (or, dropped, has just landed) at `x` on the ground: as a finger leaves it.
    void PutAt(Vector3 at) {
        player->transform().setPosition(at);
        control->_State = State::Stop;
    }
    // Leaf `index` (1..7) of a pedal's leaf band.
    static SpriteRenderer* Leaf(SceneObject& pedal, int index) {
        SceneObject* band = pedal.FindChild("Leaves");
        SceneObject* leaf = band ? band->FindChild("Leaf " + std::to_string(index)) : nullptr;
        return leaf ? leaf->GetComponent<SpriteRenderer>() : nullptr;
    }
    void ExpectElevatorDown() const {
        EXPECT_FALSE(lift->m_isHide);
        EXPECT_TRUE(Near(Local(lift->_PedalRight.get()), Player_Elevator::kLiftDownRight));
        EXPECT_TRUE(Near(Local(lift->_PedalLeft.get()), Player_Elevator::kLiftDownLeft));
        EXPECT_TRUE(Near(lift->_RopeRight->transform().localScale(), Player_Elevator::kLiftDownRopeRight));
        EXPECT_TRUE(Near(lift->_RopeLeft->transform().localScale(), Player_Elevator::kLiftDownRopeLeft));
        EXPECT_TRUE(down->activeSelf());
        EXPECT_FALSE(up->activeSelf());
        EXPECT_TRUE(lift->_SceneWuboDragon->activeSelf()) << "the dragon on its perch";
    }
    void ExpectElevatorUp() const {
        EXPECT_TRUE(lift->m_isHide);
        EXPECT_TRUE(Near(Local(lift->_PedalRight.get()), Player_Elevator::kLiftUpRight));
        EXPECT_TRUE(Near(Local(lift->_PedalLeft.get()), Player_Elevator::kLiftUpLeft));
        EXPECT_TRUE(Near(lift->_RopeRight->transform().localScale(), Player_Elevator::kLiftUpRopeRight));
        EXPECT_TRUE(Near(lift->_RopeLeft->transform().localScale(), Player_Elevator::kLiftUpRopeLeft));
        EXPECT_TRUE(up->activeSelf());
        EXPECT_FALSE(down->activeSelf());
        EXPECT_FALSE(lift->_SceneWuboDragon->activeSelf());
        EXPECT_TRUE(DragonLoad()) << "the dragon's double rides the sunk left pedal";
    }

    SceneObject* room = nullptr;
    Player_Elevator* lift = nullptr;
    SceneObject* down = nullptr;
    SceneObject* up = nullptr;
};

class ElevatorStart : public ElevatorTest, public ::testing::WithParamInterface<bool> {};

// Up and down again, started by a tap or by a drop at the lower landing: the dinosaur boards at
// the nearer lower point (the left one, tapping on the way in from the west; the right one when
// dropped at the hint, which hangs halfway, the tie going right), the dragon hops onto the raised left
// pedal, the right one carries the double up and the dinosaur stands on the top landing facing
// east with the camera following it there; the ride down brings it back to the left point facing
// west, the dragon on its perch again.
TEST_P(ElevatorStart, RidesUpAndDownAgain) {
    Open();
    ExpectElevatorDown();
    ASSERT_TRUE(WalkUntil(true, [&] { return ColliderOn(*down); }));
    game.StepSeconds(0.3f);
    if (GetParam()) {
        Tap(*down);
    } else {
        player->transform().setPosition(down->transform().position());  // as a finger lets it go there
        control->_State = State::DragEnd;
    }
    ASSERT_TRUE(game.StepUntil([&] { return JumpLoad() != nullptr; }, 5));
    EXPECT_FALSE(player->activeSelf());
    SceneObject* boarded = GetParam() ? lift->_DownLeftTr.get() : lift->_DownRightTr.get();
    EXPECT_TRUE(Near(player->transform().position(), boarded->transform().position(), 1e-3f));
    EXPECT_FLOAT_EQ(JumpLoad()->transform().localScale().x, GetParam() ? -1 : 1)
        << "mirrored for the west side";
    EXPECT_TRUE(Near(Local(JumpLoad()), Player_Elevator::kJumpLoadAt));
    EXPECT_EQ(StateOf(JumpLoad()->children().front().get()), "Elevator_PlayerJumpDownEnter");
    EXPECT_TRUE(up->activeSelf()) << "the top landing's hint is ready before the dinosaur gets there";
    EXPECT_FALSE(down->activeSelf());
    EXPECT_FALSE(follow->_IsFollow);

    ASSERT_TRUE(game.StepUntil([&] { return DragonLoad() != nullptr; }, 1.5f));
    EXPECT_EQ(StateOf(DragonLoad()), "Elevator_DragonBefore");
    EXPECT_TRUE(Near(Local(DragonLoad()), Local(lift->_SceneWuboDragon.get())));
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 6));
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(Near(player->transform().position(), lift->_UpTr->transform().position(), 0.03f));
    EXPECT_FLOAT_EQ(player->transform().localScale().x, 1);
    EXPECT_TRUE(follow->_IsFollow);
    ExpectElevatorUp();
    EXPECT_TRUE(Heard("jump_land"));
    EXPECT_TRUE(Heard("rope_loop"));
    game.StepFrames(2);
    EXPECT_FALSE(JumpLoad()) << "released";
    EXPECT_NEAR(follow->transform().position().y, 9.67f + follow->_YOffset, 0.05f) << "the view up top";

    // Down again: the hint up top shows for the feet on the stage.
    ASSERT_TRUE(game.StepUntil([&] { return ColliderOn(*up); }, 1));
    Tap(*up);
    ASSERT_TRUE(game.StepUntil([&] { return JumpLoad() != nullptr; }, 2));
    EXPECT_FLOAT_EQ(JumpLoad()->transform().localScale().x, 1);
    EXPECT_TRUE(down->activeSelf());
    EXPECT_FALSE(up->activeSelf());
    ASSERT_TRUE(game.StepUntil([&] { return lift->m_State == Player_Elevator::WuboDragonState::Jump; }, 2));
    EXPECT_TRUE(DragonLoad()) << "the dragon rides the left pedal up again";
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 6));
    EXPECT_TRUE(Near(player->transform().position(), lift->_DownLeftTr->transform().position(), 0.03f));
    EXPECT_FLOAT_EQ(player->transform().localScale().x, -1);
    EXPECT_TRUE(follow->_IsFollow);
    ExpectElevatorDown();
    game.StepFrames(2);
    EXPECT_FALSE(JumpLoad());
    EXPECT_FALSE(DragonLoad()) << "the dragon's double goes once the scene dragon stands again";
}

INSTANTIATE_TEST_SUITE_P(TapOrDrop, ElevatorStart, ::testing::Bool());

// The nearer lower point is the one boarded (a tie goes to the right one): where the dinosaur is
// hidden, and which way its double is drawn. The ride down ends at the left point whatever.
struct Boarding {
    const char* name;
    float x;  // where the dinosaur stands when it taps, between the points at 1 and 3
    bool right;
};
class ElevatorBoarding : public ElevatorTest, public ::testing::WithParamInterface<Boarding> {};

TEST_P(ElevatorBoarding, BoardsAtTheNearerLowerPoint) {
    Open({GetParam().x, kStandY});
    // Points an exact number apart, so that the halfway tie is exact too.
    lift->_DownLeftTr->transform().setPosition({1, kStandY, 0});
    lift->_DownRightTr->transform().setPosition({3, kStandY, 0});
    ASSERT_TRUE(game.StepUntil([&] { return ColliderOn(*down); }, 1));
    Tap(*down);
    ASSERT_TRUE(game.StepUntil([&] { return JumpLoad() != nullptr; }, 4));
    SceneObject* point = GetParam().right ? lift->_DownRightTr.get() : lift->_DownLeftTr.get();
    EXPECT_TRUE(Near(player->transform().position(), point->transform().position(), 1e-3f));
    EXPECT_FLOAT_EQ(JumpLoad()->transform().localScale().x, GetParam().right ? 1 : -1);
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 8));
    ASSERT_TRUE(game.StepUntil([&] { return ColliderOn(*up); }, 1));
    Tap(*up);
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 8));
    EXPECT_TRUE(Near(player->transform().position(), lift->_DownLeftTr->transform().position(), 0.03f));
    EXPECT_FLOAT_EQ(player->transform().localScale().x, -1);
}

INSTANTIATE_TEST_SUITE_P(Points, ElevatorBoarding,
                         ::testing::Values(Boarding{"NearTheLeft", 1.6f, false},
                                           Boarding{"NearTheRight", 2.3f, true},
                                           Boarding{"Halfway", 2.0f, true},
                                           Boarding{"AtTheRight", 3.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The leaves tied to the ropes come and go over the gears: those of the right rope pulled up past
// its gear are hidden while the elevator is up, those of the left rope let down past its own are
// shown; the ones that never reach a gear keep their look; the ride down turns it all back.
TEST_F(ElevatorTest, RopeLeavesComeAndGoOverTheGears) {
    Open();
    SceneObject& left = *lift->_PedalLeft;
    SceneObject& right = *lift->_PedalRight;
    for (int i = 1; i <= 7; ++i) {
        ASSERT_TRUE(Leaf(left, i) && Leaf(right, i));
        EXPECT_EQ(Leaf(left, i)->enabled(), i <= 2) << "left leaf " << i << " above its gear at rest";
        EXPECT_TRUE(Leaf(right, i)->enabled());
    }
    RideUp();
    for (int i = 1; i <= 7; ++i) {
        EXPECT_TRUE(Leaf(left, i)->enabled()) << "left leaf " << i;
        EXPECT_EQ(Leaf(right, i)->enabled(), i <= 2) << "right leaf " << i;
    }
    ASSERT_TRUE(game.StepUntil([&] { return ColliderOn(*up); }, 1));
    Tap(*up);
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 8));
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(Leaf(left, i)->enabled(), i <= 2) << "left leaf " << i;
        EXPECT_TRUE(Leaf(right, i)->enabled()) << "right leaf " << i;
    }
}

// The dragon's idles on the pedal play only while it rides (Idle); as soon as the ride down begins
// they stop, although its timer still fires until the double goes.
TEST_F(ElevatorTest, TheDragonsIdlesStopWhenTheRideDownBegins) {
    Open();
    RideUp();
    ASSERT_TRUE(DragonLoad());
    EXPECT_TRUE(game.StepUntil([&] { return StateOf(DragonLoad()) == "Elevator_DragonIdle Load"; }, 5));
    ASSERT_TRUE(game.StepUntil([&] { return ColliderOn(*up); }, 1));
    Tap(*up);
    ASSERT_TRUE(game.StepUntil([&] { return lift->m_State == Player_Elevator::WuboDragonState::Jump; }, 2));
    bool idled = false;
    game.StepUntil(
        [&] {
            idled = idled || StateOf(DragonLoad()) == "Elevator_DragonIdle Load";
            return DragonLoad() == nullptr;
        },
        4);
    EXPECT_FALSE(idled);
}

// A dinosaur lifted off the top landing and let go at the lower one: the elevator comes down by
// itself (the dragon hopping off onto its perch), so the lower hint works again and rides up.
TEST_F(ElevatorTest, ADinosaurLiftedOffTheTopCallsTheElevatorDown) {
    Open();
    RideUp();
    ExpectElevatorUp();
    PutAt({-0.5f, kStandY, 0});
    ASSERT_TRUE(game.StepUntil([&] { return lift->busy(); }, 1)) << "the call began";
    EXPECT_TRUE(InControl()) << "the child keeps the dinosaur meanwhile";
    ASSERT_TRUE(game.StepUntil([&] { return !lift->busy(); }, 4));
    ExpectElevatorDown();
    ASSERT_TRUE(game.StepUntil([&] { return ColliderOn(*down); }, 1)) << "the feet are in the lower area";
    Tap(*down);
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 12));
    ExpectElevatorUp();
}

// And the other way: a dinosaur put on the top landing while the elevator is down calls it up, the
// dragon hopping on to send it, and the top hint rides down.
TEST_F(ElevatorTest, ADinosaurPutOnTheTopCallsTheElevatorUp) {
    Open();
    PutAt({5.0f, 9 + kStandY, 0});
    ASSERT_TRUE(game.StepUntil([&] { return lift->busy(); }, 1));
    ASSERT_TRUE(game.StepUntil([&] { return !lift->busy(); }, 4));
    ExpectElevatorUp();
    ASSERT_TRUE(game.StepUntil([&] { return ColliderOn(*up); }, 1));
    Tap(*up);
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 8));
    ExpectElevatorDown();
}

// A load template that never comes (asked for from a bundle that is not there): control comes back
// with the dinosaur shown where it boarded, the elevator stays down, and both buttons are as they
// were: the lower hint shows again for the feet still there, the top one is inactive.
class ElevatorMissingLoad : public ElevatorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ElevatorMissingLoad, GivesControlBackWithBothButtonsRestored) {
    const bool dragonMissing = GetParam();
    Open();
    App* app = App::MgrConfig();
    ASSERT_TRUE(app);
    ASSERT_TRUE(WalkUntil(true, [&] { return ColliderOn(*down); }));
    game.StepSeconds(0.3f);
    if (!dragonMissing) app->_AssetType = AssetType::Bundle;
    Tap(*down);
    if (dragonMissing) {
        ASSERT_TRUE(game.StepUntil([&] { return JumpLoad() != nullptr; }, 4));
        app->_AssetType = AssetType::Bundle;  // the dragon's double is asked for a second later
    }
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, InteractionEvent::kLoadPatience + 4));
    app->_AssetType = AssetType::Resource;
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(control->figureShown());
    EXPECT_TRUE(Near(player->transform().position(), lift->_DownLeftTr->transform().position(), 0.05f));
    EXPECT_TRUE(follow->_IsFollow);
    ExpectElevatorDown();
    EXPECT_FALSE(DragonLoad());
    game.StepFrames(2);
    EXPECT_FALSE(JumpLoad());
    EXPECT_TRUE(game.StepUntil([&] { return ColliderOn(*down); }, 1)) << "the lower hint works again";
    EXPECT_TRUE(lift->m_OpenPassiveTrigger);
    Tap(*down);
    EXPECT_TRUE(game.StepUntil([&] { return InControl() && lift->m_isHide; }, 12)) << "and rides up";
}

INSTANTIATE_TEST_SUITE_P(DinosaurOrDragon, ElevatorMissingLoad, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Dragon" : "Dinosaur"); });

}  // namespace
}  // namespace dino::test
