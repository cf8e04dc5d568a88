#include "interactions/group1/JumpStake.h"

#include <gtest/gtest.h>

#include <ostream>

#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/time/Clock.h"

namespace dino::test {
namespace {

// The Forest's room of stakes with its origin at the world's; its end points stand at x -1.2 and
// 12.8, each in its own start area under its own hint.
const char* const kStakes = R"(
    { "template": "Prefabs/Forest/stakes", "name": "Stakes", "position": [0, 0] })";

constexpr float kFrame = 1.f / 60.f;

class JumpStakeTest : public InteractionTest {
  protected:
    void LoadAt(float playerX, const std::function<void()>& prepare = {}) {
        Load(kStakes, {playerX, kStandY}, [&] {
            room = &game.Find("Stakes");
            if (prepare) prepare();
        });
        stakes = room->GetComponent<JumpStake>();
        leftButton = room->FindChild("ButtonLeft");
        rightButton = room->FindChild("ButtonRight");
        ASSERT_TRUE(stakes && leftButton && rightButton);
    }
    SceneObject* LoadObject() const { return room->FindChild("jumpstake_load(Clone)"); }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    Vector3 EndPoint(bool left) const {
        return (left ? stakes->_JumpLeftPos : stakes->_JumpRightPos)->transform().position();
    }
    // Starts the crossing from the end whose hint is shown: a tap on it, or the dinosaur let go
    // over it as a finger would.
    void Start(SceneObject& button, bool tap) {
        if (tap) {
            Tap(button);
        } else {
            player->transform().setPosition(button.transform().position());
            control->_State = State::DragEnd;
        }
    }
    // From the load object's arrival to the dinosaur given back, with the camera's place when the
    // dinosaur is shown again.
    struct Crossing {
        float shownAfter = -1;
        Vector3 cameraWhenShown;
    };
    Crossing PlayCrossing() {
        Crossing c;
        if (!game.StepUntil([&] { return LoadObject() != nullptr; }, 4)) return c;
        const double began = Clock::current->time;
        if (!game.StepUntil([&] { return player->activeSelf(); }, JumpStake::kCrossSeconds + 1)) return c;
        c.shownAfter = static_cast<float>(Clock::current->time - began);
        c.cameraWhenShown = follow->transform().position();
        game.StepUntil([&] { return InControl(); }, 1);
        return c;
    }

    SceneObject* room = nullptr;
    JumpStake* stakes = nullptr;
    SceneObject* leftButton = nullptr;
    SceneObject* rightButton = nullptr;
};

struct Way {
    const char* name;
    bool fromLeft;  // starts at the left end and goes right
    bool tap;       // else a drop onto the hint
};

void PrintTo(const Way& w, std::ostream* os) {
    *os << w.name;
}

class JumpStakeWay : public JumpStakeTest, public ::testing::WithParamInterface<Way> {};

// The whole crossing from either end, started either way: the dinosaur walks to its end and stops
// facing the far one, gives way to the double and the stakes' own animation (both the end's state,
// at half speed) while the camera glides; 4.2 s later it stands on the far end point facing the way
// it went, under the child's control, the camera there and following again, and the far hint on.
TEST_P(JumpStakeWay, CrossesToTheFarEndFacingTheWayItWent) {
    const Way w = GetParam();
    LoadAt(w.fromLeft ? -4.f : 16.f);
    SceneObject& nearButton = w.fromLeft ? *leftButton : *rightButton;
    SceneObject& farButton = w.fromLeft ? *rightButton : *leftButton;
    ASSERT_TRUE(WalkUntil(w.fromLeft, [&] { return ColliderOn(nearButton); }));
    EXPECT_FALSE(ColliderOn(farButton)) << "each end arms its own hint only";
    game.StepSeconds(0.3f);
    Start(nearButton, w.tap);
    game.StepFrames(1);
    EXPECT_EQ(SoundPlayed("touch_blinking"), w.tap) << "a drop starts without the tap's sound";
    const Vector3 near = EndPoint(w.fromLeft), far = EndPoint(!w.fromLeft);
    const float facing = w.fromLeft ? 1.f : -1.f;
    const char* state = w.fromLeft ? "JumpStake_Left" : "JumpStake_Right";

    ASSERT_TRUE(game.StepUntil([&] { return LoadObject() != nullptr; }, 4));
    EXPECT_FALSE(player->activeSelf());
    EXPECT_EQ(stakes->m_LeftJump, w.fromLeft);
    EXPECT_NEAR(player->transform().position().x, near.x, 1e-4f) << "stopped on its own end point";
    EXPECT_FLOAT_EQ(player->transform().localScale().x, facing) << "facing the far end";
    EXPECT_EQ(player->GetComponent<RigidBody2D>()->bodyType(), RigidbodyType2D::Kinematic);
    auto* loadAnimator = LoadObject()->GetComponent<Animator>();
    auto* ownAnimator = room->GetComponent<Animator>();
    EXPECT_EQ(loadAnimator->currentStateName(), state);
    EXPECT_FLOAT_EQ(loadAnimator->speed, 0.5f);
    EXPECT_EQ(ownAnimator->currentStateName(), state);
    EXPECT_FLOAT_EQ(ownAnimator->speed, 0.5f);
    EXPECT_FALSE(follow->_IsFollow);

    ASSERT_TRUE(game.StepUntil([&] { return player->activeSelf(); }, JumpStake::kCrossSeconds + 1));
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 1));
    const Vector3 at = player->transform().position();
    EXPECT_NEAR(at.x, far.x, 1e-4f);
    EXPECT_NEAR(at.y, far.y, 0.03f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, facing) << "facing the way it went";
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_FALSE(control->_Left || control->_Right);
    EXPECT_EQ(player->GetComponent<RigidBody2D>()->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_TRUE(SoundPlayed("jump_land")) << "the double's last landing";
    game.StepFrames(2);
    EXPECT_FALSE(LoadObject()) << "released";
    EXPECT_FALSE(stakes->_JumpStakeLoad);
    EXPECT_NEAR(follow->transform().position().x, far.x, 1e-3f) << "the camera follows again";
    EXPECT_TRUE(ColliderOn(farButton)) << "the far end point is inside the far start area";
    EXPECT_FALSE(ColliderOn(nearButton));
}

INSTANTIATE_TEST_SUITE_P(BothEndsBothStarts, JumpStakeWay,
                         ::testing::Values(Way{"LeftByTap", true, true}, Way{"LeftByDrop", true, false},
                                           Way{"RightByTap", false, true}, Way{"RightByDrop", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The camera's glide and the crossing take the same 4.2 s: the camera is not at the far end half a
// second before, and is there when the dinosaur is shown.
TEST_F(JumpStakeTest, CameraGlidesToTheFarEndInTheCrossingsTime) {
    LoadAt(-1.2f);
    game.StepSeconds(0.3f);
    ASSERT_TRUE(ColliderOn(*leftButton)) << "standing on the end point, in its start area";
    Tap(*leftButton);
    ASSERT_TRUE(game.StepUntil([&] { return LoadObject() != nullptr; }, 1)) << "no walk: already there";
    const double began = Clock::current->time;
    game.StepSeconds(JumpStake::kCrossSeconds - 0.5f);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_GT(EndPoint(false).x - follow->transform().position().x, 0.2f) << "still gliding";
    ASSERT_TRUE(game.StepUntil([&] { return player->activeSelf(); }, 1));
    EXPECT_NEAR(Clock::current->time - began, JumpStake::kCrossSeconds, 2 * kFrame);
    EXPECT_NEAR(follow->transform().position().x, EndPoint(false).x, 0.02f);
}

// There and straight back: the far hint that came on at the landing is tappable once control is
// back, and the return needs no walk.
TEST_F(JumpStakeTest, CrossesBackFromTheFarEndAtOnce) {
    LoadAt(-1.2f);
    game.StepSeconds(0.3f);
    Tap(*leftButton);
    const Crossing there = PlayCrossing();
    ASSERT_GT(there.shownAfter, 0);
    ASSERT_TRUE(InControl());
    game.StepSeconds(0.3f);
    Tap(*rightButton);
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    const Crossing back = PlayCrossing();
    ASSERT_GT(back.shownAfter, 0);
    EXPECT_NEAR(back.cameraWhenShown.x, EndPoint(true).x, 0.02f);
    EXPECT_TRUE(InControl());
    EXPECT_NEAR(player->transform().position().x, EndPoint(true).x, 1e-4f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, -1);
    game.StepFrames(2);
    EXPECT_TRUE(ColliderOn(*leftButton));
}

// A hint left tappable by the scene is switched off until the feet reach its end: a tap on an
// invisible button over the water must not start a crossing.
TEST_F(JumpStakeTest, HintsStartUntappableWhateverTheSceneLeftThem) {
    LoadAt(5, [&] {
        for (const char* b : {"ButtonLeft", "ButtonRight"})
            room->FindChild(b)->GetComponent<Collider2D>()->setEnabled(true);
    });
    EXPECT_FALSE(ColliderOn(*leftButton));
    EXPECT_FALSE(ColliderOn(*rightButton));
    Tap(*rightButton);
    game.StepSeconds(1);
    EXPECT_TRUE(InControl());
    EXPECT_FALSE(LoadObject());
}

}  // namespace
}  // namespace dino::test
