#include "interactions/group2/Player_WoodPile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/App.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioModule.h"
#include "platform/render/SpriteRenderer.h"

namespace dino::test {
namespace {

// The Mountain's wood pile room with its origin at 0; the dinosaur comes from the right.
const char* const kRoom = R"(
    { "template": "Prefabs/Mountain/woodpile", "name": "WoodPile", "position": [0, 0] })";

constexpr float kStartX = 1.25f;  // where it stands to push
constexpr float kEndX = 0.9f;     // where it is shown again

class WoodPileTest : public InteractionTest {
  protected:
    void SetUp() override {
        Load(kRoom, 5);
        room = &game.Find("WoodPile");
        pile = room->GetComponent<Player_WoodPile>();
        button = room->FindChild("Button");
        ASSERT_TRUE(pile && button);
    }
    int LoadCount() const {
        int n = 0;
        for (const auto& child : pile->_WoodPileParent->children())
            n += child->name() == "player_woodpile_load(Clone)";
        return n;
    }
    SceneObject* LoadObject() const {
        return pile->_WoodPileParent->FindChild("player_woodpile_load(Clone)");
    }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    bool Standing() const {
        return pile->_WoodStartState->activeSelf() && !pile->_WoodEndState->activeSelf();
    }
    void WalkIn() {
        ASSERT_TRUE(WalkUntil(false, [&] { return ColliderOn(*button); }));
        game.StepSeconds(0.3f);
    }
    void Drop() {
        player->transform().setPosition(button->transform().position());  // as a finger lets it go there
        control->_State = State::DragEnd;
    }
    // The dinosaur goes far away; the camera follows it and the pile leaves the view.
    void LookAway() {
        player->transform().setPosition({40, kStandY, 0});
        game.StepSeconds(1);
    }

    // Started on the mixer, by the audio manager or by a cue on the load object.
    static bool Started(const char* clip) {
        for (auto& s : AudioModule::Find()->mixer().StartedSince(0))
            if (s.name == clip) return true;
        return false;
    }

    SceneObject* room = nullptr;
    Player_WoodPile* pile = nullptr;
    SceneObject* button = nullptr;
};

class WoodPileStart : public WoodPileTest, public ::testing::WithParamInterface<bool> {};

// The push: at the start point facing left, the double and its logs while the dinosaur and both
// scene piles are hidden and the camera glides to the end point; then the dinosaur at the end point
// with the fallen pile, control and the camera's follow back, no hint, the load object gone.
TEST_P(WoodPileStart, PushesThePileOver) {
    EXPECT_TRUE(Standing());
    WalkIn();
    if (GetParam()) {
        Tap(*button);
        EXPECT_TRUE(game.StepUntil([] { return SoundPlayed("touch_blinking"); }, 0.1f));
    } else {
        Drop();
    }
    ASSERT_TRUE(game.StepUntil([&] { return LoadObject() != nullptr; }, 4));
    EXPECT_FALSE(player->activeSelf());
    EXPECT_NEAR(player->transform().position().x, kStartX, 1e-3f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, -1);
    EXPECT_FALSE(pile->_WoodStartState->activeSelf());
    EXPECT_FALSE(pile->_WoodEndState->activeSelf());
    EXPECT_FALSE(follow->_IsFollow);
    EXPECT_EQ(LoadObject()->GetComponent<Animator>()->currentStateName(), "Player_WoodPile");
    EXPECT_TRUE(game.StepUntil([] { return Started("wood-impact"); }, 1)) << "the first shove";
    game.StepSeconds(Player_WoodPile::kCameraSeconds);
    EXPECT_NEAR(game.Find("Main Camera").transform().position().x, kEndX, 0.05f) << "glided to the end point";

    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 3));
    EXPECT_TRUE(Started("wood-impact_2")) << "the pile tumbling";
    EXPECT_TRUE(player->activeSelf());
    EXPECT_NEAR(player->transform().position().x, kEndX, 1e-3f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, -1);
    EXPECT_FALSE(pile->_WoodStartState->activeSelf());
    EXPECT_TRUE(pile->_WoodEndState->activeSelf()) << "lying pushed over";
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_TRUE(pile->m_OpenPassiveTrigger);
    game.StepFrames(2);
    EXPECT_FALSE(LoadObject()) << "released";
}

INSTANTIATE_TEST_SUITE_P(TapOrDrop, WoodPileStart, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Tap" : "Drop"); });

// On a level whose camera looks a little above the dinosaur, the glide ends where the follow takes
// over again: no jump of the view when control comes back.
TEST_F(WoodPileTest, TheViewDoesNotJumpWhenTheFollowTakesOver) {
    follow->_YOffset = 0.73f;
    game.StepSeconds(1);
    SceneObject& camera = game.Find("Main Camera");
    WalkIn();
    Tap(*button);
    ASSERT_TRUE(game.StepUntil([&] { return LoadObject() != nullptr; }, 4));
    game.StepSeconds(Player_WoodPile::kCameraSeconds + 0.1f);
    EXPECT_NEAR(camera.transform().position().y, kStandY + 0.73f, 0.01f) << "glided to the follow's height";
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 3));
    const float before = camera.transform().position().y;
    game.StepFrames(1);
    EXPECT_NEAR(camera.transform().position().y, before, 0.02f) << "at most the follow's own easing";
}

struct TapCase {
    const char* name;
    ControlMode mode;
    State state;
    bool disabled;
    bool starts;
};
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

class WoodPileTap : public WoodPileTest, public ::testing::WithParamInterface<TapCase> {};

// A tap on the shown hint counts whatever the dinosaur is doing, unless it is locked; a refused one
// plays no tap sound.
TEST_P(WoodPileTap, CountsUnlessLocked) {
    const TapCase& c = GetParam();
    WalkIn();
    ASSERT_TRUE(pile->Hint().shown());
    control->_ControlMode = c.mode;
    control->_State = c.state;
    control->_Disable = c.disabled;
    Tap(*button);
    EXPECT_EQ(SoundPlayed("touch_blinking"), c.starts);
    control->_Disable = false;
    EXPECT_EQ(game.StepUntil([&] { return LoadObject() != nullptr; }, 4), c.starts);
}

INSTANTIATE_TEST_SUITE_P(
    States, WoodPileTap,
    ::testing::Values(TapCase{"Standing", ControlMode::PlayerControl, State::Stop, false, true},
                      TapCase{"UnderSystemControl", ControlMode::SystemControl, State::Stop, false, true},
                      TapCase{"BeingCarried", ControlMode::PlayerControl, State::Drag, false, true},
                      TapCase{"Locked", ControlMode::PlayerControl, State::Stop, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A drop starts the push a second later; a tap in that second starts it at once. One push only: the
// drop's late start changes nothing, and there is never a second load object.
TEST_F(WoodPileTest, ADropAndATapPushOnce) {
    WalkIn();
    Drop();
    game.StepSeconds(0.2f);
    ASSERT_FALSE(InControl()) << "the drop took control";
    Tap(*button);
    int most = 0;
    const bool back = game.StepUntil(
        [&] {
            most = std::max(most, LoadCount());
            return InControl();
        },
        6);
    ASSERT_TRUE(back);
    EXPECT_EQ(most, 1);
    EXPECT_NEAR(player->transform().position().x, kEndX, 1e-3f);
    game.StepSeconds(1.5f);
    EXPECT_TRUE(InControl()) << "no second push";
    EXPECT_EQ(LoadCount(), 0);
}

// Pushed over, the pile stays down and hintless while it is seen; out of view it stands again and
// the feet in its area show the hint.
TEST_F(WoodPileTest, StandsAgainOnlyOutOfView) {
    WalkIn();
    Tap(*button);
    ASSERT_TRUE(game.StepUntil([&] { return LoadObject() != nullptr; }, 4));
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 4));
    ASSERT_TRUE(WalkUntil(true, [&] { return player->transform().position().x > 3; }));
    game.StepSeconds(1);
    ASSERT_TRUE(pile->_Visible->isVisible());
    EXPECT_TRUE(pile->_WoodEndState->activeSelf());
    EXPECT_FALSE(button->activeSelf());

    LookAway();
    EXPECT_TRUE(Standing());
    EXPECT_TRUE(button->activeSelf());
    player->transform().setPosition({5, kStandY, 0});
    WalkIn();
    EXPECT_TRUE(pile->Hint().shown());
}

// The double's template never comes (a bundle that is not there): the play gives up; the dinosaur
// is shown where it stopped with the child's control and the camera's follow, the pile still stands
// and its hint shows again for the feet still in the area.
TEST_F(WoodPileTest, AMissingTemplateGivesTheDinosaurBack) {
    App* app = App::MgrConfig();
    ASSERT_TRUE(app);
    app->_AssetType = AssetType::Bundle;  // no bundles here: the template never arrives
    WalkIn();
    Tap(*button);
    ASSERT_TRUE(
        game.StepUntil([&] { return std::abs(player->transform().position().x - kStartX) < 1e-3f; }, 3));
    const bool back = game.StepUntil([&] { return InControl(); }, InteractionEvent::kLoadPatience + 3);
    app->_AssetType = AssetType::Resource;
    ASSERT_TRUE(back);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_FALSE(LoadObject());
    EXPECT_TRUE(Standing());
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(pile->Hint().shown()) << "the feet are still in the area";
}

}  // namespace
}  // namespace dino::test
