#include "interactions/group3/Player_SpringEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "behaviours/Collider2DEvent.h"
#include "core/App.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioModule.h"

namespace dino::test {
namespace {

// The SkyIsland's spring room with its origin at x = 0: the start points at -1.5 and 1.5, the start
// area from -2.8 to 2.8, the hint at (0, 2.7); the island's holder at (4.3, -4.5), so at the stop
// (local y 8.31) its top is at 3.81 and the landing point at (3.8, 4.48).
const char* const kRoom = R"(
    { "template": "Prefabs/SkyIsland/spring", "name": "Spring Room", "position": [0, 0] })";
constexpr float kLeftX = -1.5f, kRightX = 1.5f;
constexpr float kEndX = 3.8f, kEndY = 4.48f;
constexpr float kIslandX = 4.3f, kHolderY = -4.5f;

class SpringTest : public InteractionTest {
  protected:
    static constexpr float kYOffset = 0.73f;  // the follow looks this far above the dinosaur

    void Open(float playerX) {
        Load(kRoom, {playerX, kStandY}, [&] { follow->_YOffset = kYOffset; });
        room_ = &game.Find("Spring Room");
        play = room_->GetComponent<Player_SpringEvent>();
        button = room_->FindChild("Button");
        ASSERT_TRUE(play && button && play->_Island);
        island = play->_Island.get();
        springAni = room_->GetComponent<Animator>();
        ASSERT_TRUE(springAni);
    }
    SceneObject* LoadObject() const { return room_->FindChild("springevent_load(Clone)"); }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    float IslandY() const { return island->transform().localPosition().y; }
    static bool Heard(const std::string& clip) {
        if (AudioModule* a = AudioModule::Find())
            for (const StartedClip& c : a->mixer().StartedSince(0))
                if (c.name == clip) return true;
        return false;
    }

    SceneObject* room_ = nullptr;
    Player_SpringEvent* play = nullptr;
    SceneObject* button = nullptr;
    SceneObject* island = nullptr;
    Animator* springAni = nullptr;
};

struct Start {
    const char* name;
    float playerX;      // where the dinosaur stands when the hint shows
    bool tap;           // else lifted onto the shown hint and let go there (over the spring's middle)
    float startX;       // the start point it jumps from
    const char* state;  // the load object's state for that side
    float facing;       // on the start point and on the island
};

void PrintTo(const Start& s, std::ostream* os) {
    *os << s.name;
}

class SpringStart : public SpringTest, public ::testing::WithParamInterface<Start> {};

// The whole launch from either side, by tap or by drop: the island stops for the jump, the double
// and the scene spring play together in the dinosaur's stead, the boing 0.5 s in, the dinosaur on
// the island's landing point 0.9 s later and the child's 0.2 s after that, with the island bobbing on
// and the camera where the follow holds it.
TEST_P(SpringStart, ThrowsTheDinosaurOntoTheIslandWhichBobsOn) {
    const Start& s = GetParam();
    Open(s.playerX);
    game.StepSeconds(0.3f);
    ASSERT_TRUE(ColliderOn(*button));
    if (s.tap) {
        Tap(*button);
        EXPECT_FLOAT_EQ(IslandY(), 8.31f) << "stopped at once";
    } else {
        player->transform().setPosition(button->transform().position());  // as a finger lets it go there
        control->_State = State::DragEnd;
        game.StepSeconds(0.05f);
        EXPECT_FALSE(Heard("touch_blinking"));
    }
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    ASSERT_TRUE(game.StepUntil([&] { return LoadObject() != nullptr; }, 5));
    EXPECT_NEAR(player->transform().position().x, s.startX, 0.2f) << "jumped from the nearer side";
    EXPECT_FALSE(play->m_Move);
    EXPECT_FLOAT_EQ(IslandY(), 8.31f);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_EQ(LoadObject()->GetComponent<Animator>()->currentStateName(), s.state);
    const Transform& dino = LoadObject()->FindChild("Dino")->transform();
    EXPECT_NEAR(dino.position().x, s.startX, 0.01f) << "the double stands in on the start point";
    EXPECT_NEAR(dino.localScale().x, s.facing, 0.05f) << "(a crouch begins)";
    EXPECT_EQ(springAni->currentStateName(), "Player_SpringEvent") << "the scene spring squashes with it";
    EXPECT_FALSE(follow->_IsFollow);
    EXPECT_FALSE(Heard("spring_boing"));
    ASSERT_TRUE(game.StepUntil([] { return Heard("spring_boing"); }, Player_SpringEvent::kBoingDelay + 0.1f));

    ASSERT_TRUE(game.StepUntil([&] { return player->activeSelf(); }, Player_SpringEvent::kLandDelay + 0.1f));
    EXPECT_NEAR(player->transform().position().x, kEndX, 1e-3f);
    EXPECT_NEAR(player->transform().position().y, kEndY, 0.03f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, s.facing);
    EXPECT_FALSE(InControl()) << "control comes 0.2 s later";
    EXPECT_FALSE(play->m_Move) << "the island waits for the landing";
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, Player_SpringEvent::kControlDelay + 0.1f));
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_TRUE(play->m_OpenPassiveTrigger);
    EXPECT_TRUE(play->m_Move);
    const Vector3 view = follow->transform().position();
    EXPECT_NEAR(view.x, kEndX, 0.05f);
    EXPECT_NEAR(view.y, kEndY + kYOffset, 0.05f) << "the glide ends where the follow holds the view";
    game.StepFrames(2);
    EXPECT_FALSE(LoadObject()) << "released";

    game.StepSeconds(1);
    EXPECT_NEAR(IslandY(), 8.31f + Player_SpringEvent::kBobSpeed, 0.03f) << "bobbing up again";
    EXPECT_NEAR(player->transform().position().y, kEndY + Player_SpringEvent::kBobSpeed, 0.03f)
        << "carried up standing on it";
}

INSTANTIATE_TEST_SUITE_P(
    SidesAndStarts, SpringStart,
    ::testing::Values(Start{"TapFromWest", -2.4f, true, kLeftX, "Player_SpringEvent", 1},
                      Start{"TapFromEast", 2.4f, true, kRightX, "Player_SpringEventRight", -1},
                      // Let go over the spring's middle: just as far from both, it jumps from the east.
                      Start{"DropHalfway", -2.4f, false, kRightX, "Player_SpringEventRight", -1}),
    [](const auto& info) { return std::string(info.param.name); });

struct Bob {
    const char* name;
    float y;  // the island's local y before the step
    bool up;  // rising (else sinking)
    float after;
    bool upAfter;
};

void PrintTo(const Bob& b, std::ostream* os) {
    *os << b.name;
}

class SpringBob : public SpringTest, public ::testing::WithParamInterface<Bob> {};

// One step of the bobbing at the turns: past the top it comes back down in the same step, so it
// never ends a step above 10; below the bottom it stays one step and rises from the next.
TEST_P(SpringBob, TurnsAtTheBounds) {
    const Bob& b = GetParam();
    Open(-8);
    island->GetComponent<RigidBody2D>()->setEnabled(false);  // by its transform: the result shows at once
    island->transform().setLocalPosition({0, b.y, 0});
    play->m_Up = b.up;
    play->m_Down = !b.up;
    play->IslandMove();
    EXPECT_NEAR(IslandY(), b.after, 1e-5f);
    EXPECT_EQ(play->m_Up, b.upAfter);
    EXPECT_EQ(play->m_Down, !b.upAfter);
    EXPECT_LE(IslandY(), play->m_UpY);
}

INSTANTIATE_TEST_SUITE_P(Turns, SpringBob,
                         // 0.3 units a second, 0.02 s a step: 0.006 a step.
                         ::testing::Values(Bob{"Rising", 9.0f, true, 9.006f, true},
                                           Bob{"Sinking", 9.0f, false, 8.994f, false},
                                           Bob{"PastTheTop", 9.998f, true, 9.998f, false},
                                           Bob{"BelowTheBottom", 8.002f, false, 7.996f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Below the bottom for one step, it rises on the next.
TEST_F(SpringTest, RisesAgainTheStepAfterTheBottom) {
    Open(-8);
    island->GetComponent<RigidBody2D>()->setEnabled(false);
    island->transform().setLocalPosition({0, 8.002f, 0});
    play->m_Up = false;
    play->m_Down = true;
    play->IslandMove();
    ASSERT_LT(IslandY(), play->m_DownY);
    play->IslandMove();
    EXPECT_NEAR(IslandY(), 8.002f, 1e-5f);
}

// A tap with the island anywhere in its travel puts it at (0, 8.31, 0) at once and holds it there.
TEST_F(SpringTest, ATapSnapsTheIslandToItsStopWhereverItIs) {
    for (const float y : {8.0f, 9.2f, 9.99f}) {
        SCOPED_TRACE(y);
        Open(-2.4f);
        game.StepSeconds(0.3f);
        island->transform().setLocalPosition({0.4f, y, 0.1f});
        ASSERT_TRUE(ColliderOn(*button));
        Tap(*button);
        const Vector3 at = island->transform().localPosition();
        EXPECT_FLOAT_EQ(at.x, 0);
        EXPECT_FLOAT_EQ(at.y, 8.31f);
        EXPECT_FLOAT_EQ(at.z, 0);
        game.StepSeconds(0.5f);
        EXPECT_FLOAT_EQ(IslandY(), 8.31f) << "held while the dinosaur walks";
    }
}

// A load object that never comes (its bundle is not there): the child has the dinosaur back where it
// stands, the island bobs again and the hint is tappable again.
TEST_F(SpringTest, ALoadObjectThatNeverComesLetsTheIslandBobAgain) {
    Open(kLeftX - 0.1f);
    App* app = App::MgrConfig();
    ASSERT_TRUE(app);
    app->_AssetType = AssetType::Bundle;
    game.StepSeconds(0.3f);
    ASSERT_TRUE(ColliderOn(*button));
    Tap(*button);
    EXPECT_FALSE(play->m_Move);
    const bool back = game.StepUntil([&] { return InControl(); }, InteractionEvent::kLoadPatience + 3);
    app->_AssetType = AssetType::Resource;
    ASSERT_TRUE(back);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_FALSE(LoadObject());
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_TRUE(play->m_Move);
    const float before = IslandY();
    game.StepSeconds(0.5f);
    EXPECT_GT(std::fabs(IslandY() - before), 0.1f) << "it bobs again";
    EXPECT_TRUE(ColliderOn(*button)) << "tappable again";
}

// The real dinosaur (Prefabs/Player, with its floor contact trigger) on the bobbing island and
// walked off it. The fixture's ground is 80 wide with its top at y = 0.
std::string IslandScene(float playerX, float playerY) {
    return R"({ "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -10],
      "components": [ { "type": "Camera", "orthographicSize": 5 }, { "type": "UICamera" },
                      { "type": "CameraFollow", "_Target": "#player", "_YOffset": 0.73 } ] },
    { "name": "Ground", "tag": "Floor", "position": [0, -0.5],
      "components": [ { "type": "BoxCollider2D", "size": [80, 1] } ] },
    { "template": "Prefabs/Player", "id": "player", "position": [)" +
           std::to_string(playerX) + ", " + std::to_string(playerY) + R"(] },)" + kRoom + "\n] }";
}

class OnTheIsland : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.LoadSceneText(IslandScene(kEndX, kEndY + 0.01f)));
        game.StepFrames(1);
        player = &game.Find("Player");
        control = player->GetComponent<Player_Controller>();
        play = game.Find("Spring Room").GetComponent<Player_SpringEvent>();
        ASSERT_TRUE(control && play && play->_Island);
        island = play->_Island.get();
        // Where the dinosaur is put, the island stands at its stop.
        island->transform().setLocalPosition({0, 8.31f, 0});
        Collider2DEvent& relay = Collider2DEvent::Get(*island);
        relay.Event_TriggerEnter2D.Add(*island, [this](SceneObject&, Collider2D& other) {
            if (other.gameObject().name() == "PlayerCollision") ++enters;
        });
        relay.Event_TriggerExit2D.Add(*island, [this](SceneObject&, Collider2D& other) {
            if (other.gameObject().name() == "PlayerCollision") ++exits;
        });
    }
    float IslandY() const { return island->transform().localPosition().y; }
    // How far the soles are above the island's top.
    float Gap() const {
        const float soles = player->transform().position().y - kStandY;
        return soles - island->transform().position().y;
    }

    HeadlessGame game;
    SceneObject* player = nullptr;
    Player_Controller* control = nullptr;
    Player_SpringEvent* play = nullptr;
    SceneObject* island = nullptr;
    int enters = 0, exits = 0;
};

// Through a whole rise, the turn at the top and part of the way down, the dinosaur stands on the
// island: its floor contact never breaks, its soles stay on the grass, and it is never taken for a
// falling or landing dinosaur.
TEST_F(OnTheIsland, StandsSteadilyWhileItBobs) {
    game.StepSeconds(0.5f);
    ASSERT_EQ(control->_State, State::Stop);
    ASSERT_NEAR(Gap(), 0, 0.03f);
    exits = 0;
    float low = IslandY(), high = IslandY(), worst = 0;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        game.StepFrames(1);
        low = std::min(low, IslandY());
        high = std::max(high, IslandY());
        worst = std::max(worst, std::fabs(Gap()));
        ASSERT_EQ(control->_State, State::Stop) << "frame " << frame;
    }
    EXPECT_GT(high - low, 1.5f) << "it went up and came down";
    EXPECT_LT(high, play->m_UpY + 1e-3f);
    EXPECT_EQ(exits, 0) << "the floor contact never broke";
    EXPECT_LT(worst, 0.03f) << "the soles stayed on the grass";
    EXPECT_EQ(control->_ControlMode, ControlMode::PlayerControl);
}

// The way down: walked west off the edge, it falls, lands on the ground and stands there under the
// child's control.
TEST_F(OnTheIsland, WalksOffTheEdgeAndLandsOnTheGround) {
    game.StepSeconds(0.5f);
    control->_Left = true;
    control->_Right = false;
    control->_State = State::Walk;
    ASSERT_TRUE(game.StepUntil([&] { return player->transform().position().y < 1; }, 4)) << "fell off";
    control->_State = State::Stop;
    control->_Left = false;
    ASSERT_TRUE(game.StepUntil(
        [&] { return control->_State == State::Stop && player->transform().position().y < kStandY + 0.05f; },
        3));
    game.StepSeconds(0.5f);
    EXPECT_NEAR(player->transform().position().y, kStandY, 0.05f);
    EXPECT_LT(player->transform().position().x, kIslandX - 1.6f) << "west of the island";
    EXPECT_EQ(control->_ControlMode, ControlMode::PlayerControl);
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_GT(island->transform().position().y, kHolderY + 8) << "the island stays up";
}

}  // namespace
}  // namespace dino::test
