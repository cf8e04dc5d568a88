#include "interactions/group3/Player_PlayBall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/App.h"
#include "core/MgrTool.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"

namespace dino::test {
namespace {

// The SkyIsland's ball room with its origin at 0: the start point at -2.6, the end point at 0.2.
const char* const kRoom = R"(
    { "template": "Prefabs/SkyIsland/ball", "name": "Ball", "position": [0, 0] })";

constexpr float kStartX = -2.6f, kEndX = 0.2f;
constexpr float kViewY = 0.73f;  // the follow frames the dinosaur's body this much under the view's centre

class PlayBallTest : public InteractionTest {
  protected:
    void LoadAt(float playerX) {
        Load(kRoom, {playerX, kStandY}, [&] { follow->_YOffset = kViewY; });
        room = &game.Find("Ball");
        ball = room->GetComponent<Player_PlayBall>();
        ASSERT_TRUE(ball);
        button = ball->_Button.get();
        camera = &follow->gameObject();
    }
    SceneObject* LoadObject() const { return room->FindChild("player_playball_load(Clone)"); }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    // Walks in from the west until the hint shows, then taps it or drops the dinosaur on it.
    void Start(bool byTap) {
        ASSERT_TRUE(WalkUntil(true, [&] { return ColliderOn(*button); }));
        game.StepSeconds(0.3f);
        if (byTap) {
            Tap(*button);
        } else {
            player->transform().setPosition(button->transform().position() + Vector3{-0.4f, 0, 0});
            control->_State = State::DragEnd;
        }
    }
    void Game(bool byTap = true) {
        player->transform().setPosition({-6, kStandY, 0});
        game.StepSeconds(0.3f);
        Start(byTap);
        ASSERT_TRUE(game.StepUntil([&] { return LoadObject() != nullptr; }, 4));
        ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 7));
        game.StepFrames(2);
    }
    // The dinosaur goes far away; the camera follows it and the pebble leaves the view.
    void LookAway() {
        player->transform().setPosition({30, kStandY, 0});
        game.StepSeconds(1);
    }
    long TimersOnRoom() const {
        const auto& pool = App::MgrTool()->pool();
        return std::count_if(pool.begin(), pool.end(), [&](const auto& rm) { return rm.Go.get() == room; });
    }
    Vector3 CameraAt() const { return camera->transform().position(); }

    SceneObject* room = nullptr;
    Player_PlayBall* ball = nullptr;
    SceneObject* button = nullptr;
    SceneObject* camera = nullptr;
};

class PlayBallStart : public PlayBallTest, public ::testing::WithParamInterface<bool> {};

// The start point facing east; the load object plays the game while the scene dragon and (0.1 s in)
// the dinosaur are hidden and the camera looks 5 east of the start point; the dinosaur then stands at
// the end point facing the dragon with the child's control, the camera following from where it
// glided to; the load object stays, its double gone and its dragon idling without the ball, and no
// hint comes back in the start area.
TEST_P(PlayBallStart, PlaysAndTheDragonIdlesWithoutTheBall) {
    LoadAt(-6);
    Start(GetParam());
    ASSERT_TRUE(game.StepUntil([&] { return LoadObject() != nullptr; }, 4));
    EXPECT_EQ(LoadObject()->GetComponent<Animator>()->currentStateName(), "Player_PlayBall");
    EXPECT_FALSE(ball->_WuboDragon->activeSelf());
    EXPECT_EQ(ball->m_State, Player_PlayBall::WuboDragonState::PlayBall);
    EXPECT_NEAR(player->transform().position().x, kStartX, 0.2f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, 1);
    game.StepSeconds(0.7f);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(follow->_IsFollow);
    EXPECT_NEAR(CameraAt().x, kStartX + 5, 0.01f);
    EXPECT_NEAR(CameraAt().y, kStandY + kViewY, 0.01f);
    EXPECT_TRUE(game.StepUntil([] { return SoundPlayed("cartoon_aah"); }, 4.5f))
        << "the dragon laughs at the end";

    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 2));
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_NEAR(player->transform().position().x, kEndX, 1e-3f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, 1) << "facing the dragon";
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_NEAR(CameraAt().x, kEndX, 0.02f) << "glided to where the follow holds it";
    EXPECT_EQ(ball->m_State, Player_PlayBall::WuboDragonState::NoBallIdle);
    game.StepFrames(2);
    ASSERT_TRUE(LoadObject()) << "it stays after the game";
    EXPECT_FALSE(LoadObject()->FindChild("Dino")->activeSelf()) << "no second dinosaur";
    EXPECT_FALSE(ball->_WuboDragon->activeSelf());
    EXPECT_TRUE(ball->m_OpenPassiveTrigger);

    ASSERT_TRUE(WalkUntil(false, [&] { return player->transform().position().x < kStartX; }));
    game.StepSeconds(0.5f);
    EXPECT_FALSE(ColliderOn(*button)) << "the feet in the area bring no hint back";
    ASSERT_TRUE(game.StepUntil(
        [&] { return LoadObject()->GetComponent<Animator>()->currentStateName() == "WuboDragon_Idle0"; }, 5))
        << "the dragon idles without its ball";
}

INSTANTIATE_TEST_SUITE_P(PlayBallTapOrDrop, PlayBallStart, ::testing::Bool());

// The reset out of view: the ball back with the scene dragon, the load object released, the hint
// armed again. One that comes mid-game (the camera looking east can take the pebble out of view)
// leaves the game alone; idling on afterwards plays no animator that was released; after two games
// the room still has its two idle timers only.
TEST_F(PlayBallTest, AResetMidGameWaitsAndTheTimersAreRegisteredOnce) {
    LoadAt(-6);
    EXPECT_EQ(TimersOnRoom(), 2);
    player->transform().setPosition({-6, kStandY, 0});
    Start(true);
    ASSERT_TRUE(game.StepUntil([&] { return LoadObject() != nullptr; }, 4));
    game.StepSeconds(1);
    ball->ResetBall();  // as the pebble leaving the view would
    EXPECT_FALSE(ball->_WuboDragon->activeSelf()) << "the game owns the dragon";
    ASSERT_TRUE(LoadObject());
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 6));
    game.StepFrames(2);
    ASSERT_TRUE(LoadObject());
    EXPECT_EQ(ball->m_State, Player_PlayBall::WuboDragonState::NoBallIdle);

    LookAway();
    game.StepFrames(2);
    EXPECT_FALSE(LoadObject()) << "released by the reset";
    EXPECT_TRUE(ball->_WuboDragon->activeSelf());
    EXPECT_EQ(ball->m_State, Player_PlayBall::WuboDragonState::Idle);
    EXPECT_TRUE(ball->m_IsDetection);
    game.StepSeconds(8);  // both timers fire meanwhile

    Game(false);
    ASSERT_TRUE(LoadObject());
    EXPECT_EQ(TimersOnRoom(), 2);
    game.StepSeconds(5);
    EXPECT_EQ(LoadObject()->GetComponent<Animator>()->currentStateName() == "WuboDragon_Idle0" ||
                  LoadObject()->GetComponent<Animator>()->currentStateName() == "WuboDragon_NoBall",
              true);
}

// The double's template never comes (a bundle that is not there): the game gives up; the dinosaur is
// shown where it stopped with the child's control, the scene dragon plays on with its ball and the
// hint shows again for the feet still in the area.
TEST_F(PlayBallTest, AMissingTemplateGivesTheDinosaurBack) {
    LoadAt(-6);
    App* app = App::MgrConfig();
    ASSERT_TRUE(app);
    app->_AssetType = AssetType::Bundle;  // no bundles here: the template never arrives
    Start(true);
    ASSERT_TRUE(
        game.StepUntil([&] { return ball->m_State == Player_PlayBall::WuboDragonState::PlayBall; }, 3));
    const bool back = game.StepUntil([&] { return InControl(); }, InteractionEvent::kLoadPatience + 3);
    app->_AssetType = AssetType::Resource;
    ASSERT_TRUE(back);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_FALSE(LoadObject());
    EXPECT_TRUE(ball->_WuboDragon->activeSelf());
    EXPECT_EQ(ball->m_State, Player_PlayBall::WuboDragonState::Idle);
    EXPECT_TRUE(ball->m_IsDetection);
    EXPECT_TRUE(ColliderOn(*button)) << "the feet are still in the area";
}

}  // namespace
}  // namespace dino::test
