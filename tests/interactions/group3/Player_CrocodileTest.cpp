#include "interactions/group3/Player_Crocodile.h"

#include <gtest/gtest.h>

#include <string>

#include "core/App.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioModule.h"

namespace dino::test {
namespace {

// The SkyIsland's crocodile room with its origin at x = 0: the start point at -3.0, the start area
// from -3.5 to -0.7, the hint at (-1.0, 2.6), the crocodile's snout at -1.05.
const char* const kRoom = R"(
    { "template": "Prefabs/SkyIsland/crocodile", "name": "Croc Room", "position": [0, 0] })";
constexpr float kStartX = -3.0f;
using CrocState = Player_Crocodile::CrocodileState;

class CrocodileTest : public InteractionTest {
  protected:
    // The follow looks a little above the dinosaur, as the SkyIsland's does.
    static constexpr float kYOffset = 0.73f;

    void Open(float playerX) {
        Load(kRoom, {playerX, kStandY}, [&] { follow->_YOffset = kYOffset; });
        room_ = &game.Find("Croc Room");
        play = room_->GetComponent<Player_Crocodile>();
        button = room_->FindChild("Button");
        ASSERT_TRUE(play && button);
        croc = play->_Crocodile.get();
        ani = room_->GetComponent<Animator>();
        ASSERT_TRUE(croc && ani);
    }
    SceneObject* LoadObject() const { return room_->FindChild("player_crocodile_load(Clone)"); }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    static bool Heard(const std::string& clip) {
        if (AudioModule* a = AudioModule::Find())
            for (const StartedClip& c : a->mixer().StartedSince(0))
                if (c.name == clip) return true;
        return false;
    }
    static bool HeardCry() { return Heard("a01") || Heard("a02") || Heard("a03"); }

    SceneObject* room_ = nullptr;
    Player_Crocodile* play = nullptr;
    SceneObject* button = nullptr;
    SceneObject* croc = nullptr;
    Animator* ani = nullptr;
};

struct Start {
    const char* name;
    float playerX;  // where the dinosaur stands when the hint is shown
    bool tap;       // else dropped onto the shown hint
};

class CrocodileStart : public CrocodileTest, public ::testing::WithParamInterface<Start> {};

// The whole play from either side of the start point, by tap or by drop: the double and its
// crocodile in the dinosaur's and the crocodile's stead, the steps then the cry, the camera looking
// east, and the dinosaur back on the start point facing east under the child's control.
TEST_P(CrocodileStart, StartlesAndGivesControlBackWhereItStarted) {
    Open(GetParam().playerX);
    player->transform().setLocalScale({-1, 1, 1});  // facing west whatever side it came from
    game.StepSeconds(0.3f);
    ASSERT_TRUE(ColliderOn(*button));
    if (GetParam().tap) {
        Tap(*button);
    } else {
        player->transform().setPosition(button->transform().position());  // as a finger lets it go there
        control->_State = State::DragEnd;
        game.StepSeconds(0.05f);
        EXPECT_FALSE(Heard("touch_blinking"));
    }
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    ASSERT_TRUE(game.StepUntil([&] { return LoadObject() != nullptr; }, 4));
    SceneObject* load = LoadObject();
    EXPECT_EQ(play->m_State, CrocState::Surprised);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(croc->activeSelf()) << "the double's crocodile stands in";
    EXPECT_EQ(load->GetComponent<Animator>()->currentStateName(), "Player_Crocodile");
    EXPECT_FALSE(follow->_IsFollow);
    EXPECT_TRUE(Heard("dino_walking_loop"));
    EXPECT_FALSE(HeardCry()) << "the cry comes 0.5 s in";
    ASSERT_TRUE(game.StepUntil([] { return HeardCry(); }, Player_Crocodile::kSurpriseDelay + 0.1f));
    EXPECT_NEAR(follow->transform().position().x, kStartX + Player_Crocodile::kCameraOut, 0.05f)
        << "the camera looks east at the crocodile";

    ani->Play("Crocodile_Lie");
    play->RandomIdle();
    EXPECT_EQ(ani->currentStateName(), "Crocodile_Lie") << "no idle during the play";

    ASSERT_TRUE(game.StepUntil([&] { return player->activeSelf(); }, Player_Crocodile::kBackDelay + 0.1f));
    EXPECT_TRUE(croc->activeSelf());
    game.StepSeconds(0.32f);
    EXPECT_FALSE(InControl()) << "control comes 0.4 s after the dinosaur";
    EXPECT_FALSE(follow->_IsFollow);
    const Vector3 glidedTo = follow->transform().position();
    EXPECT_NEAR(glidedTo.x, kStartX, 0.02f);
    EXPECT_NEAR(glidedTo.y, kStandY + kYOffset, 0.02f) << "where the follow will hold it: no jump";
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, Player_Crocodile::kControlDelay + 0.1f));
    EXPECT_NEAR(player->transform().position().x, kStartX, 1e-4f);
    EXPECT_NEAR(player->transform().position().y, kStandY, 0.03f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, 1);
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_FALSE(control->_Left || control->_Right);
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_TRUE(play->m_OpenPassiveTrigger);
    EXPECT_EQ(play->m_State, CrocState::Idle);
    EXPECT_NEAR(follow->transform().position().x, player->transform().position().x, 0.05f);
    game.StepFrames(2);
    EXPECT_FALSE(LoadObject()) << "released";
}

INSTANTIATE_TEST_SUITE_P(SidesAndStarts, CrocodileStart,
                         ::testing::Values(Start{"TapFromWest", -3.4f, true},
                                           Start{"TapFromEast", -1.2f, true}, Start{"Drop", -2.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The crocodile idles only while it is seen and lies still; its animator is off while unseen.
TEST_F(CrocodileTest, IdlesOnlyOnScreenAndWhenNotPlaying) {
    Open(-6);
    game.StepFrames(2);
    ASSERT_TRUE(ani->enabled()) << "seen by the camera";
    play->m_State = CrocState::Surprised;
    play->RandomIdle();
    EXPECT_NE(ani->currentStateName(), "Crocodile_Idle");
    play->m_State = CrocState::Idle;
    play->RandomIdle();
    EXPECT_EQ(ani->currentStateName(), "Crocodile_Idle");

    follow->_IsFollow = false;
    follow->transform().setPosition({300, 2, -10});
    game.StepFrames(2);
    EXPECT_FALSE(ani->enabled()) << "off screen";
}

// A load object that never comes (its bundle is not there): the child gets the dinosaur back, seen,
// the crocodile lies in sight and idles again, and the hint is tappable again.
TEST_F(CrocodileTest, ALoadObjectThatNeverComesGivesEverythingBack) {
    Open(kStartX + 0.5f);
    App* app = App::MgrConfig();
    ASSERT_TRUE(app);
    app->_AssetType = AssetType::Bundle;
    game.StepSeconds(0.3f);
    ASSERT_TRUE(ColliderOn(*button));
    Tap(*button);
    const bool back = game.StepUntil([&] { return InControl(); }, InteractionEvent::kLoadPatience + 3);
    app->_AssetType = AssetType::Resource;
    ASSERT_TRUE(back);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(croc->activeSelf());
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_EQ(play->m_State, CrocState::Idle) << "else it never idles again";
    play->RandomIdle();
    EXPECT_EQ(ani->currentStateName(), "Crocodile_Idle");
    game.StepSeconds(0.3f);
    EXPECT_TRUE(ColliderOn(*button)) << "tappable again";
}

}  // namespace
}  // namespace dino::test
