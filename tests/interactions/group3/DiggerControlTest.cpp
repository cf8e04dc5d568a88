#include "interactions/group3/DiggerControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/LogLines.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/device/Device.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/GestureRecognizer.h"

namespace dino::test {
namespace {

// The SkyIsland's digger room with its origin at 0, on a ground with the pit as the island has it
// (its east rim at -1.4, 1 deep), and the finger reports the game makes at start-up.
const char* const kRoom = R"(
    { "name": "Gestures", "components": [ { "type": "GestureRecognizer" } ] },
    { "name": "Pit", "tag": "Floor",
      "components": [ { "type": "PolygonCollider2D", "points": [
        [-40, 0], [-8, 0], [-5.2, -1], [-4.2, -1], [-1.4, 0], [40, 0], [40, -3], [-40, -3]] } ] },
    { "template": "Prefabs/SkyIsland/digger", "name": "Digger", "position": [0, 0] })";

constexpr float kViewY = 0.73f;
constexpr int kScreenWidth = 1024;

class DiggerTest : public InteractionTest {
  protected:
    void SetUp() override { LoadRoom(true); }
    void LoadRoom(bool withBackButton) {
        Device::SetScreenSize(kScreenWidth, 768);
        Load(kRoom, {8.5f, kStandY}, [&] {
            follow->_YOffset = kViewY;
            game.Find("Ground").SetActive(false);  // the pit is cut into the ground here
            room = &game.Find("Digger");
            back = room->FindChild("Digger")->FindChild("DiggerBackButton");
            if (!withBackButton) back->setName("SomeOtherButton");
        });
        digger = room->GetComponent<DiggerControl>();
        ASSERT_TRUE(digger && back);
        button = digger->_Button.get();
    }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    float DiggerX() const { return digger->_Transform->position().x; }
    // Walks in from the east until the hint shows, then taps it or drops the dinosaur on it; true
    // once the child drives.
    bool Board(bool byTap = true) {
        if (!WalkUntil(false, [&] { return ColliderOn(*button); })) return false;
        game.StepSeconds(0.3f);
        if (byTap) {
            Tap(*button);
        } else {
            player->transform().setPosition(button->transform().position());
            control->_State = State::DragEnd;
        }
        return game.StepUntil([&] { return digger->_CanControl; }, 6);
    }
    // A finger on the left or right half of the screen, through the gesture reports.
    void Press(bool left) {
        const float x = left ? kScreenWidth * 0.25f : kScreenWidth * 0.75f;
        GestureRecognizer::instance()->onFingerDown.Invoke(1, Vector2{x, 300});
    }
    void Release() { GestureRecognizer::instance()->onFingerUp.Invoke(1, Vector2{0, 300}); }
    // Drives left and right until the count reaches `count` (or the ride ends); true when it did.
    bool PushUntil(int count, float maxSeconds = 40) {
        return game.StepUntil(
            [&] {
                if (digger->m_StoneIndex >= count || digger->m_StoneIndex < 0) return true;
                const bool atLeft = DiggerX() < digger->_LeftTr->position().x;
                const bool atRight = DiggerX() > digger->_RightTr->position().x;
                if (!digger->m_Left && !digger->m_Right) Press(true);
                if (digger->m_Left && atLeft) {
                    Release();
                    Press(false);
                } else if (digger->m_Right && atRight) {
                    Release();
                    Press(true);
                }
                return false;
            },
            maxSeconds);
    }

    SceneObject* room = nullptr;
    DiggerControl* digger = nullptr;
    SceneObject* button = nullptr;
    SceneObject* back = nullptr;
};

class BoardBy : public DiggerTest, public ::testing::WithParamInterface<bool> {};

// Climbing in by a tap or a drop: the dinosaur walks to the boarding point, is hidden while the
// seated one climbs in, and the camera follows the cab; no back button before a stone is in.
TEST_P(BoardBy, ClimbsInAndTheCameraFollowsTheCab) {
    ASSERT_TRUE(Board(GetParam()));
    EXPECT_FALSE(player->activeSelf());
    EXPECT_EQ(digger->state(), DiggerControl::PlayerState::JumpUp);
    EXPECT_TRUE(digger->m_PlayerJumpSp->enabled());
    EXPECT_EQ(follow->_Target.get(), digger->_CameraTr.get());
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_FALSE(digger->m_isBack) << "the first exit is earned by a stone";
    EXPECT_FALSE(ColliderOn(*back));
}

INSTANTIATE_TEST_SUITE_P(TapOrDrop, BoardBy, ::testing::Bool());

// Left drives left and swings the arm down once; right drives back and swings it up; a release
// stops the digger and its track.
TEST_F(DiggerTest, TouchesOnEitherHalfDriveAndSwingTheArm) {
    ASSERT_TRUE(Board());
    const float parked = DiggerX();
    const float armAngle = digger->_Arm01->transform().localEulerAngles().z;
    Press(true);
    game.StepSeconds(0.5f);
    EXPECT_NEAR(DiggerX(), parked - 1, 0.05f) << "2 units a second";
    EXPECT_TRUE(digger->m_IsLeft);
    EXPECT_NEAR(digger->_Arm01->transform().localEulerAngles().z, armAngle + 2, 0.01f);
    EXPECT_TRUE(digger->_CaterpillarAni->enabled());
    EXPECT_EQ(digger->state(), DiggerControl::PlayerState::Drive);
    Release();
    Press(true);  // a second left press does not swing it again
    game.StepSeconds(0.3f);
    EXPECT_NEAR(digger->_Arm01->transform().localEulerAngles().z, armAngle + 2, 0.01f);
    Release();
    const float stopped = DiggerX();
    game.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(DiggerX(), stopped);
    EXPECT_FALSE(digger->_CaterpillarAni->enabled());
    EXPECT_EQ(digger->state(), DiggerControl::PlayerState::Idle);
    Press(false);
    game.StepSeconds(0.3f);
    EXPECT_GT(DiggerX(), stopped + 0.5f);
    EXPECT_NEAR(digger->_Arm01->transform().localEulerAngles().z, armAngle, 0.01f);
    Release();
}

// The ride to its end: the stones go into the pit one after another, the back button comes with the
// first, and at one fewer than the row the dinosaur jumps out by itself and the digger is locked.
TEST_F(DiggerTest, PushingTheStonesInFinishesTheRide) {
    ASSERT_TRUE(Board());
    ASSERT_TRUE(PushUntil(1));
    EXPECT_TRUE(digger->m_isBack);
    EXPECT_TRUE(ColliderOn(*back));
    ASSERT_TRUE(PushUntil(digger->m_StoneNumber)) << "counted " << digger->m_StoneIndex;
    EXPECT_EQ(digger->m_StoneIndex, -10);
    EXPECT_FALSE(digger->_CanControl);
    EXPECT_FALSE(button->activeSelf()) << "locked";
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 4));
    EXPECT_TRUE(player->activeSelf());
    EXPECT_NEAR(player->transform().position().x, digger->_OriginTr->position().x, 1e-3f);
    EXPECT_FALSE(digger->m_PlayerJumpSp->enabled());
    EXPECT_EQ(follow->_Target.get(), &player->transform());
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_FALSE(digger->m_Left || digger->m_Right);

    // Far away the sign leaves the view: the digger and the stones are back in their places.
    player->transform().setPosition({30, kStandY, 0});
    game.StepSeconds(1.5f);
    EXPECT_EQ(digger->m_StoneIndex, 0);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_NEAR(digger->_Transform->localPosition().x, digger->m_DiggerOriginPos.x, 1e-4f);
    for (size_t i = 0; i < digger->m_StoneTrs.size(); ++i)
        EXPECT_NEAR(static_cast<const std::vector<Ref<Transform>>&>(digger->_StoneTr)[i]->localPosition().x,
                    digger->m_StoneTrs[i].x, 1e-3f)
            << i;
}

// Leaving by the back button while a finger is still held: the dinosaur is back beside the digger,
// and neither then nor on the next ride does the digger drive by itself. A stone counted before
// boarding (pushed in while nobody drove) offers the button at the end of climbing in.
TEST_F(DiggerTest, TheBackButtonLeavesAndTheDiggerDrivesNoFurther) {
    digger->m_StoneIndex = 1;
    ASSERT_TRUE(Board());
    EXPECT_TRUE(digger->m_isBack);
    ASSERT_TRUE(game.StepUntil([&] { return back->transform().localScale().x > 0.99f; }, 1));
    Press(true);
    game.StepSeconds(0.2f);
    Tap(*back);
    EXPECT_TRUE(SoundPlayed("touch_blinking"));
    EXPECT_FALSE(digger->_CanControl);
    EXPECT_FALSE(digger->m_Left || digger->m_Right) << "the drive flags are cleared";
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 3));
    EXPECT_TRUE(player->activeSelf());
    EXPECT_NEAR(player->transform().position().x, digger->_OriginTr->position().x, 1e-3f);
    EXPECT_FALSE(digger->m_PlayerJumpSp->enabled());
    EXPECT_EQ(follow->_Target.get(), &player->transform());
    EXPECT_TRUE(follow->_IsFollow);
    const float left = DiggerX();
    game.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(DiggerX(), left);

    // The finger lifts while nobody drives; boarding again resumes with the count.
    Release();
    ASSERT_TRUE(Board());
    game.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(DiggerX(), left) << "nobody touches the screen";
    EXPECT_EQ(digger->m_StoneIndex, 1);
    EXPECT_TRUE(digger->m_isBack);
}

// A scene without the back button: the missing button is logged, and the ride plays to its end.
class DiggerNoBackButtonTest : public DiggerTest {
  protected:
    void SetUp() override { LoadRoom(false); }
    LogLines log;
};

TEST_F(DiggerNoBackButtonTest, TheRideStillWorks) {
    EXPECT_EQ(log.Count(LogLevel::Warning, "DiggerBackButton"), 1);
    ASSERT_TRUE(Board());
    ASSERT_TRUE(PushUntil(1));
    EXPECT_FALSE(ColliderOn(*back)) << "not the digger's button";
    ASSERT_TRUE(PushUntil(digger->m_StoneNumber));
    EXPECT_EQ(digger->m_StoneIndex, -10);
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 4));
    EXPECT_TRUE(player->activeSelf());
}

}  // namespace
}  // namespace dino::test
