#include "interactions/group1/PlaySlideEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "interactions/group1/LeavesEvent.h"
#include "interactions/group1/PlaySlideRotate.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/math/Random.h"
#include "platform/render/TerrainMesh.h"
#include "platform/time/Clock.h"

namespace dino::test {
namespace {

// The Forest's slide room with its origin at the world's: the upper start at x -1.0 (facing right),
// the lower start at 6.7 (facing left), the up ride's end point at 7.2, inside the lower start area.
const char* const kSlide = R"(
    { "template": "Prefabs/Forest/slide", "name": "Slide", "position": [0, 0] })";

class PlaySlideTest : public InteractionTest {
  protected:
    void LoadAt(float playerX) {
        Load(kSlide, {playerX, kStandY});
        room = &game.Find("Slide");
        slide = room->GetComponent<PlaySlideEvent>();
        upButton = room->FindChild("ButtonUp");
        downButton = room->FindChild("ButtonDown");
        ASSERT_TRUE(slide && upButton && downButton);
    }
    SceneObject* LoadObject(bool up) const {
        SceneObject* parent = room->FindChild(up ? "PlaySlideUp" : "PlaySlideDown");
        return parent->FindChild(up ? "player_playslideup_load(Clone)" : "player_playslidedown_load(Clone)");
    }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    float MaskAlpha() const { return room->FindChild("Mask")->GetComponent<TerrainMesh>()->vertexColor.a; }
    bool Leaves() const { return room->FindChild("Leaves")->activeSelf(); }
    std::string StateOf(const char* child) const {
        return room->FindChild(child)->GetComponent<Animator>()->currentStateName();
    }
    void Start(SceneObject& button, bool tap) {
        if (tap) {
            Tap(button);
        } else {
            player->transform().setPosition(button.transform().position());  // as a finger lets it go there
            control->_State = State::DragEnd;
        }
    }

    SceneObject* room = nullptr;
    PlaySlideEvent* slide = nullptr;
    SceneObject* upButton = nullptr;
    SceneObject* downButton = nullptr;
};

struct Ride {
    const char* name;
    bool up;   // from the upper start
    bool tap;  // else a drop onto the hint
};

void PrintTo(const Ride& r, std::ostream* os) {
    *os << r.name;
}

class PlaySlideRide : public PlaySlideTest, public ::testing::WithParamInterface<Ride> {};

// A whole ride from either start, begun either way: the walk to the start, the double under its own
// parent while the dinosaur is hidden, the camera following the double, the hill's front settling at
// 0.3, the flowers or the grass playing; afterwards the dinosaur stands at the ride's end facing the
// way it went, under the child's control, the camera on it and the front back at 1.
TEST_P(PlaySlideRide, RidesAndGivesControlBackAtTheRidesEnd) {
    const Ride r = GetParam();
    LoadAt(r.up ? -4.f : 10.f);
    SceneObject& button = r.up ? *upButton : *downButton;
    ASSERT_TRUE(WalkUntil(r.up, [&] { return ColliderOn(button); }));
    EXPECT_FALSE(ColliderOn(r.up ? *downButton : *upButton)) << "each start arms its own hint only";
    game.StepSeconds(0.3f);
    Start(button, r.tap);
    const double began = Clock::current->time;
    game.StepFrames(1);
    EXPECT_EQ(SoundPlayed("touch_blinking"), r.tap) << "a drop starts without the tap's sound";
    EXPECT_FALSE(ColliderOn(button)) << "hidden for the walk";

    ASSERT_TRUE(game.StepUntil([&] { return LoadObject(r.up) != nullptr; }, 4));
    if (!r.tap) {
        EXPECT_GE(Clock::current->time - began, 1.0) << "a drop waits a second";
    }
    EXPECT_EQ(slide->m_IsUp, r.up);
    EXPECT_FALSE(LoadObject(!r.up)) << "only the ride asked for";
    EXPECT_FALSE(player->activeSelf());
    const Vector3 start = (r.up ? slide->_StartPos : slide->_DownStartPos)->transform().position();
    EXPECT_NEAR(player->transform().position().x, start.x, 1e-4f) << "stopped on the ride's start";
    EXPECT_FLOAT_EQ(player->transform().localScale().x, r.up ? 1.f : -1.f);
    Animator* ride = LoadObject(r.up)->GetComponent<Animator>();
    EXPECT_EQ(ride->currentStateName(), r.up ? "Player_PlaySlideUp" : "Player_PlaySlideDown");
    EXPECT_EQ(StateOf("Flowers"), r.up ? "Flower_Down" : "Idle");
    EXPECT_EQ(StateOf("Grass"), r.up ? "Grass_Idle" : "Grass_Swing");
    EXPECT_EQ(Leaves(), !r.up) << "the leaves come out with a down ride";
    EXPECT_TRUE(follow->_IsFollow) << "following stays on during a ride";
    ASSERT_TRUE(follow->_Target);
    EXPECT_NE(follow->_Target.get(), &player->transform()) << "the camera follows the double";
    EXPECT_EQ(follow->_Target->gameObject().name(), "Dino");

    game.StepSeconds(1);
    EXPECT_FLOAT_EQ(MaskAlpha(), PlaySlideEvent::kMaskRide) << "the front rests at 0.3 for the ride";
    EXPECT_FALSE(slide->m_OpenHide);

    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 5));
    const Vector3 end = (r.up ? slide->_EndPos : slide->_StartPos)->transform().position();
    const Vector3 at = player->transform().position();
    EXPECT_NEAR(at.x, end.x, 1e-4f);
    EXPECT_NEAR(at.y, end.y, 0.03f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, r.up ? 1.f : -1.f) << "facing the way it went";
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_EQ(follow->_Target.get(), &player->transform());
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_EQ(Leaves(), !r.up) << "an up ride puts the leaves away; a down ride leaves them out";
    game.StepFrames(2);
    EXPECT_FALSE(LoadObject(r.up)) << "released";
    EXPECT_FALSE(slide->_PlaySlidLoad);
    game.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(MaskAlpha(), 1) << "the front back";
    EXPECT_FALSE(slide->m_OpenShow);
    EXPECT_EQ(StateOf(r.up ? "Flowers" : "Grass"), r.up ? "Idle" : "Grass_Idle");
    EXPECT_TRUE(ColliderOn(r.up ? *downButton : *upButton)) << "the ride ends in the other start's area";
    EXPECT_TRUE(slide->m_OpenPassiveTrigger) << "a later drop starts a ride again";
}

INSTANTIATE_TEST_SUITE_P(BothStartsBothWays, PlaySlideRide,
                         ::testing::Values(Ride{"UpByTap", true, true}, Ride{"UpByDrop", true, false},
                                           Ride{"DownByTap", false, true}, Ride{"DownByDrop", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving either start area hides its hint and makes it untappable: a tap where it was starts nothing.
TEST_F(PlaySlideTest, LeavingAStartAreaHidesItsHint) {
    for (const bool up : {true, false}) {
        SCOPED_TRACE(up ? "upper start" : "lower start");
        LoadAt(up ? -1.f : 6.7f);
        SceneObject& button = up ? *upButton : *downButton;
        game.StepSeconds(0.3f);
        ASSERT_TRUE(ColliderOn(button));
        EXPECT_NEAR(AlphaOf(button), 1, 0.01f);
        ASSERT_TRUE(WalkUntil(
            up ? false : true, [&] { return !ColliderOn(button); }, 3));
        game.StepSeconds(0.3f);
        EXPECT_NEAR(AlphaOf(button), 0, 0.01f);
        control->_State = State::Stop;
        Tap(button);
        game.StepSeconds(1.5f);
        EXPECT_TRUE(InControl());
        EXPECT_FALSE(LoadObject(up));
    }
}

// After the arrival at the lower start the three leaves flap in their order, each 0.1 s or 0.2 s
// after the one before (the first after the arrival) at 1.3 times their speed, so the third
// between 0.3 s and 0.6 s; whatever the tosses come out as.
TEST_F(PlaySlideTest, LeavesFlapInTurnAfterTheArrival) {
    constexpr float kFrame = 1.f / 60.f;
    for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        LoadAt(6.7f);
        Random::Seed(seed);
        game.StepSeconds(0.3f);
        Tap(*downButton);  // already on the point: the arrival is at once
        double last = Clock::current->time;
        for (const char* name : {"Leaf1", "Leaf2", "Leaf3"}) {
            SCOPED_TRACE(name);
            Animator* leaf = room->FindChild("Leaves")->FindChild(name)->GetComponent<Animator>();
            ASSERT_TRUE(game.StepUntil([&] { return leaf->currentStateName() == "Leaves_Flap"; }, 1));
            const double gap = Clock::current->time - last;
            EXPECT_TRUE(std::abs(gap - 0.1) <= 1.5 * kFrame || std::abs(gap - 0.2) <= 1.5 * kFrame) << gap;
            EXPECT_FLOAT_EQ(leaf->speed, LeavesEvent::kFlapSpeed);
            last = Clock::current->time;
        }
    }
}

// The down ride's double lands upright: the roll spins "Roll" one whole turn between the clip's
// Open and Close, and not before or after.
TEST_F(PlaySlideTest, TheRollTurnsOnceBetweenOpenAndClose) {
    LoadAt(6.7f);
    game.StepSeconds(0.3f);
    Tap(*downButton);
    ASSERT_TRUE(game.StepUntil([&] { return LoadObject(false) != nullptr; }, 1));
    SceneObject* load = LoadObject(false);
    auto* spin = load->GetComponent<PlaySlideRotate>();
    ASSERT_TRUE(spin);
    Transform& roll = load->FindChild("Roll")->transform();
    auto angle = [&] { return roll.localRotation().EulerAngles().z; };
    float turned = 0, last = angle();
    bool spun = false;
    ASSERT_TRUE(game.StepUntil(
        [&] {
            if (spin->_IsRotate) spun = true;
            const float now = angle();
            turned += std::remainder(now - last, 360.f);
            last = now;
            return spun && !spin->_IsRotate;
        },
        PlaySlideEvent::kDownRideSeconds));
    EXPECT_NEAR(turned, 360, 8) << "one turn, counter-clockwise (rolling west)";
    const float closed = angle();
    game.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(angle(), closed) << "still after Close";
}

}  // namespace
}  // namespace dino::test
