#include "interactions/group3/Player_Sleep.h"

#include <gtest/gtest.h>

#include <cmath>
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
    // Waits for the hint over the bed, then taps it.
    void TapHint() {
        ASSERT_TRUE(game.StepUntil([&] { return ColliderOn(*button); }, 2)) << "the hint never showed";
        game.StepSeconds(0.3f);
        Tap(*button);
    }
    // After a press on the bed: control back, shown whole, standing at `exit` facing `facing`.
    void ExpectAwakeAt(const Transform& exit, float facing) {
        ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, Player_Sleep::kWakeSeconds + 0.2f));
        EXPECT_TRUE(player->activeSelf());
        EXPECT_GT(SpritesShown(), 5);
        EXPECT_NEAR(player->transform().position().x, exit.position().x, 1e-3f);
        EXPECT_FLOAT_EQ(player->transform().localScale().x, facing);
        EXPECT_EQ(control->_State, State::Stop);
        EXPECT_TRUE(follow->_IsFollow);
        EXPECT_FALSE(LoadUnder(true));
        EXPECT_FALSE(LoadUnder(false));
        EXPECT_TRUE(button->activeSelf());
    }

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

// The side it lies down from is the nearer start point; exactly halfway it is the east one. It wakes
// on the other side, facing away from the bed.
struct SideCase {
    float x;  // where the dinosaur stands when the hint is tapped (start points at -2.2 and 2.2)
    bool fromLeft;
};

class SleepSide : public SleepTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(SleepSide, LiesDownFromTheNearerSideAndWakesOnTheOther) {
    const SideCase c = GetParam();
    LoadRoom(false, c.x);
    player->transform().setPosition({c.x, player->transform().position().y, 0});
    TapHint();
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    ASSERT_TRUE(game.StepUntil([&] { return LoadUnder(c.fromLeft) != nullptr; }, 3));
    EXPECT_FALSE(LoadUnder(!c.fromLeft)) << "one load object, under the side taken";
    EXPECT_EQ(LoadState(c.fromLeft), c.fromLeft ? "Player_SleepBerforeLeft" : "Player_SleepBerforeRight");
    EXPECT_FLOAT_EQ(LoadUnder(c.fromLeft)->transform().localScale().x, c.fromLeft ? 1 : -1);
    EXPECT_EQ(sleep->m_Left, c.fromLeft);
    EXPECT_EQ(sleep->m_Right, !c.fromLeft);
    ASSERT_TRUE(game.StepUntil([&] { return Asleep(); }, 3));
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(follow->_IsFollow);
    PressBed();
    game.StepSeconds(0.2f);
    EXPECT_EQ(LoadState(c.fromLeft), c.fromLeft ? "Player_WakeUpLeft" : "Player_WakeUpRight");
    if (c.fromLeft) {
        ExpectAwakeAt(*sleep->_RightPos, 1);
    } else {
        ExpectAwakeAt(*sleep->_LeftPos, -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, SleepSide,
                         ::testing::Values(SideCase{0, false}, SideCase{-0.05f, true}, SideCase{0.05f, false},
                                           SideCase{-1.5f, true}),
                         [](const ::testing::TestParamInfo<SideCase>& info) {
                             const SideCase& c = info.param;
                             const std::string at =
                                 c.x == 0 ? "Halfway"
                                          : (c.x < 0 ? "West" : "East") +
                                                std::to_string(static_cast<int>(std::abs(c.x) * 100));
                             return at + (c.fromLeft ? "FromWest" : "FromEast");
                         });

// Each sleep dreams of one of the first three foods, each about as often: a copy, shown, at the
// bubble's middle. A fourth entry is never dreamt of.
TEST_F(SleepTest, DreamsOfOneOfTheFirstThreeFoods) {
    LoadRoom(true, 5, [&] {
        auto* s = game.Find("Sleep").GetComponent<Player_Sleep>();
        // Pictures kept off their own middle: the copy is still put at the bubble's.
        for (const Ref<SceneObject>& food : s->_Foods) food->transform().setLocalPosition({0.7f, -0.4f, 0});
        s->_Foods.push_back(&game.Find("Sleep/SleepTr"));
    });
    ASSERT_EQ(sleep->_Foods.size(), 4u);
    SceneObject* load = LoadUnder(true);
    ASSERT_TRUE(load && !load->children().empty());
    SceneObject* bubble = load->children()[0].get();
    std::vector<int> drawn(4, 0);
    constexpr int kDraws = 90;
    for (int i = 0; i < kDraws; ++i) {
        sleep->InitFood(*load);
        ASSERT_TRUE(sleep->m_Food) << "draw " << i;
        SceneObject& food = *sleep->m_Food;
        EXPECT_EQ(food.parent(), bubble);
        EXPECT_TRUE(Near(food.transform().localPosition(), {0, 0, 0}));
        EXPECT_TRUE(food.activeInHierarchy());
        for (int k = 0; k < 4; ++k)
            if (food.name() == sleep->_Foods[k]->name() + "(Clone)") ++drawn[k];
        game.StepFrames(1);
    }
    EXPECT_EQ(drawn[0] + drawn[1] + drawn[2], kDraws) << "every draw is one of the first three";
    EXPECT_EQ(drawn[3], 0);
    for (int k = 0; k < 3; ++k) EXPECT_GE(drawn[k], kDraws / 6) << "food " << k << " drawn too seldom";
    int copies = 0;
    for (const auto& child : bubble->children())
        if (child && child->name().ends_with("(Clone)")) ++copies;
    EXPECT_EQ(copies, 1) << "the earlier copies are gone";
}

// A press on the bed before the bubble has its food, or between the food and the bed taking
// presses, does nothing; once it takes presses, one wakes it. At the level start and after a tap.
class SleepEarlyPress : public SleepTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SleepEarlyPress, PressBeforeTheFoodDoesNothing) {
    const bool levelStart = GetParam();
    LoadRoom(levelStart, 3);
    if (!levelStart) TapHint();
    ASSERT_TRUE(game.StepUntil([&] { return LoadUnder(true) || LoadUnder(false); }, 3));
    const bool left = LoadUnder(true) != nullptr;
    const std::string lying = LoadState(left);
    game.StepSeconds(0.3f);
    ASSERT_FALSE(sleep->m_Food);
    PressBed();
    ASSERT_TRUE(game.StepUntil([&] { return sleep->m_Food != nullptr; }, 2.5f));
    EXPECT_FALSE(sleep->m_OnPressCo->enabled());
    PressBed();
    game.StepFrames(3);
    EXPECT_FALSE(SoundPlayed("bubble_pop"));
    EXPECT_TRUE(sleep->m_Food) << "the bubble was not popped";
    EXPECT_EQ(LoadState(left), lying) << "it did not wake";
    ASSERT_TRUE(game.StepUntil([&] { return Asleep(); }, 1));
    EXPECT_TRUE(LoadUnder(left));
    PressBed();
    EXPECT_TRUE(SoundPlayed("bubble_pop"));
    game.StepSeconds(0.2f);
    EXPECT_EQ(LoadState(left), left ? "Player_WakeUpLeft" : "Player_WakeUpRight");
    ExpectAwakeAt(left ? *sleep->_RightPos : *sleep->_LeftPos, left ? 1 : -1);
}

INSTANTIATE_TEST_SUITE_P(LevelStartOrTap, SleepEarlyPress, ::testing::Bool());

// Opened awake: the dinosaur stays where the level put it, shown whole and the child's, the hint
// ready and the still sleeper gone; the camera follows it from the first frame.
TEST_F(SleepTest, LevelOpenedAwakeKeepsTheCameraFollowing) {
    LoadRoom(false, 8);
    EXPECT_TRUE(follow->_IsFollow);
    game.StepFrames(3);
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_TRUE(InControl());
    EXPECT_NEAR(player->transform().position().x, 8, 0.05f);
    EXPECT_GT(SpritesShown(), 5);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FALSE(sleep->_Sleep->activeSelf());
    EXPECT_FALSE(sleep->m_OnPressCo->enabled());
    EXPECT_FALSE(SoundPlayed("lake_bg_loop"));
    EXPECT_FALSE(LoadUnder(true));
    const float before = CameraX();
    ASSERT_TRUE(WalkUntil(true, [&] { return player->transform().position().x > 14; }));
    game.StepSeconds(1);
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_GT(CameraX(), before + 4) << "the view went along";
    EXPECT_NEAR(CameraX(), player->transform().position().x + follow->_XOffset, 0.5f);
}

// The load template never comes (no bundles here): at the level start or after a tap, control is
// given back with the whole dinosaur shown, the camera following, the hint back and the bed taking
// no press.
class SleepNoTemplate : public SleepTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SleepNoTemplate, MissingLoadTemplateGivesControlBack) {
    const bool levelStart = GetParam();
    App* app = App::MgrConfig();
    ASSERT_TRUE(app);
    if (levelStart) {
        LoadRoom(true, 5, [&] {
            app->_AssetType = AssetType::Bundle;
            game.Find("Player").GetComponent<PlayerDragObject>()->_Move =
                false;  // pinned, as a play leaves it
        });
        EXPECT_FALSE(InControl());
    } else {
        LoadRoom(false, 3);
        TapHint();
        app->_AssetType = AssetType::Bundle;
        player->GetComponent<PlayerDragObject>()->_Move = false;
    }
    const bool back = game.StepUntil([&] { return InControl(); }, InteractionEvent::kLoadPatience + 3);
    app->_AssetType = AssetType::Resource;
    ASSERT_TRUE(back);
    game.StepFrames(3);  // the dinosaur's own clips would key its body sprite on again
    EXPECT_TRUE(player->activeSelf());
    EXPECT_GT(SpritesShown(), 5) << "the whole figure is shown";
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_FALSE(LoadUnder(true));
    EXPECT_FALSE(LoadUnder(false));
    EXPECT_FALSE(sleep->_Sleep->activeSelf());
    EXPECT_FALSE(sleep->m_OnPressCo->enabled());
    EXPECT_FALSE(sleep->m_Food);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(player->GetComponent<PlayerDragObject>()->_Move) << "it can be dragged again";
    // And it can be played again from here.
    app->_AssetType = AssetType::Resource;
    TapHint();
    ASSERT_TRUE(game.StepUntil([&] { return Asleep(); }, 5));
}

INSTANTIATE_TEST_SUITE_P(LevelStartOrTap, SleepNoTemplate, ::testing::Bool());

}  // namespace
}  // namespace dino::test
