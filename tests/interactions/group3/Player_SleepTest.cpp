#include "interactions/group3/Player_Sleep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerDragObject.h"

namespace dino::test {
namespace {

// The bed's room with its origin at 0 (start points at -2.2 and 2.2); `first` is its _First.
std::string SleepRoom(bool first) {
    return R"({ "template": "Prefabs/SkyIsland/sleep", "name": "Sleep", "position": [0, 0],
                "overrides": { "Player_Sleep": { "_First": )" +
           std::string(first ? "true" : "false") + R"( } } })";
}

class SleepTest : public InteractionTest {
  protected:
    void LoadRoom(bool first, float playerX = 5, const std::function<void()>& prepare = {}) {
        Load(SleepRoom(first), {playerX, kStandY}, prepare);
        sleep = game.Find("Sleep").GetComponent<Player_Sleep>();
        ASSERT_TRUE(sleep && sleep->m_OnPressCo);
        button = sleep->_Button.get();
    }
    SceneObject* LoadUnder(bool left) const {
        return (left ? sleep->_SleepLeftParent : sleep->_SleepRightParent)
            ->FindChild("playersleep_load(Clone)");
    }
    std::string LoadState(bool left) const {
        SceneObject* load = LoadUnder(left);
        return load ? load->GetComponent<Animator>()->currentStateName() : "";
    }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    bool Asleep() const { return sleep->m_OnPressCo->enabled() && sleep->m_Food; }
    int SpritesShown() const {
        int n = 0;
        std::vector<SpriteRenderer*> sprites;
        player->GetComponentsInChildren<SpriteRenderer>(sprites, true);
        for (SpriteRenderer* s : sprites)
            if (s->enabled()) ++n;
        return n;
    }
    void PressBed() { Tap(Vector3{0, 0.8f, 0}); }
    float CameraX() const { return follow->gameObject().transform().position().x; }

    Player_Sleep* sleep = nullptr;
    SceneObject* button = nullptr;
};

// The level opens asleep: the whole figure hidden, the camera framing the bed without following,
// the system in control; a press wakes it at the east start point facing east, with the camera
// following again.
TEST_F(SleepTest, LevelStartsAsleepAndWakesOnTheEastSide) {
    LoadRoom(true);
    game.StepFrames(3);
    EXPECT_EQ(SpritesShown(), 0);
    EXPECT_FALSE(follow->_IsFollow);
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    EXPECT_EQ(control->_State, State::None);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(SoundPlayed("lake_bg_loop"));
    EXPECT_EQ(LoadState(true), "Player_SleepIdle");
    ASSERT_TRUE(game.StepUntil([&] { return Asleep(); }, 2));
    PressBed();
    EXPECT_FALSE(sleep->m_OnPressCo->enabled());
    EXPECT_FALSE(sleep->m_Food);
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, Player_Sleep::kWakeSeconds + 0.2f));
    EXPECT_NEAR(player->transform().position().x, sleep->_RightPos->position().x, 1e-3f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, 1);
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_GT(SpritesShown(), 5);
}

}  // namespace
}  // namespace dino::test
