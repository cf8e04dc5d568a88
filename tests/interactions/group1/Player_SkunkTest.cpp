#include "interactions/group1/Player_Skunk.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/App.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/render/Mesh.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TerrainMesh.h"
#include "platform/time/Clock.h"

namespace dino::test {
namespace {

// The forest's skunk room with its origin at 0; the dinosaur comes from the right.
const char* const kRoom = R"(
    { "template": "Prefabs/Forest/skunk", "name": "Skunk", "position": [0, 0] })";

class SkunkTest : public InteractionTest {
  protected:
    void SetUp() override {
        Load(kRoom, 5);
        room = &game.Find("Skunk");
        skunk = room->GetComponent<Player_Skunk>();
        button = room->FindChild("Button");
        ASSERT_TRUE(skunk && button && skunk->m_Mask);
    }
    SceneObject* SkunkLoad() const { return skunk->_SkunkParent->FindChild("skunk_load(Clone)"); }
    SceneObject* FaintLoad() const {
        return skunk->_PlayerFaintParent->FindChild("player_faint_load(Clone)");
    }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    float MaskAlpha() const { return skunk->m_Mask->vertexColor.a; }
    // What is drawn: the rebuilt mesh's vertex colour.
    float DrawnMaskAlpha() const { return skunk->m_Mask->mesh->colors().at(0).a; }
    int BodyOrder() const { return control->m_PlayerSp->sortingOrder; }
    // Walks in until the hint shows and starts the play by a tap or by a drop onto the hint.
    void Start(bool byTap) {
        ASSERT_TRUE(WalkUntil(false, [&] { return ColliderOn(*button); }));
        game.StepSeconds(0.3f);
        if (byTap) {
            Tap(*button);
        } else {
            player->transform().setPosition(button->transform().position());  // as a finger lets it go there
            control->_State = State::DragEnd;
        }
    }
    static bool TootPlayed() {
        return SoundPlayed("fart_1") || SoundPlayed("fart_2") || SoundPlayed("fart_3");
    }

    SceneObject* room = nullptr;
    Player_Skunk* skunk = nullptr;
    SceneObject* button = nullptr;
};

class SkunkStart : public SkunkTest, public ::testing::WithParamInterface<bool> {};

// The whole play: the dinosaur stands at the skunk behind the glade's light, the skunk's double
// toots, a second later the dinosaur's double faints while the light is dim; then the dinosaur is
// back where it stood, facing left, under the child's control, and the camera never moved.
TEST_P(SkunkStart, TootsFaintsAndGivesControlBackWhereItStood) {
    Start(GetParam());
    ASSERT_TRUE(game.StepUntil([&] { return skunk->m_OpenHideMask; }, 4)) << "arrived";
    EXPECT_EQ(BodyOrder(), Player_Skunk::kBodyOrderAtSkunk);
    EXPECT_EQ(player->GetComponent<SpriteRenderer>()->sortingOrder, Player_Skunk::kBodyOrderAtSkunk);
    EXPECT_EQ(control->_HeadSp->sortingOrder, Player_Controller::kLandedLayer + 1) << "the parts keep theirs";
    const Vector3 camera = follow->transform().position();

    ASSERT_TRUE(game.StepUntil([&] { return SkunkLoad() != nullptr; }, 1));
    const double skunkAt = Time::time();
    EXPECT_EQ(SkunkLoad()->GetComponent<Animator>()->currentStateName(), "Skunk");
    EXPECT_FALSE(skunk->_SkunkScene->activeSelf());
    EXPECT_TRUE(player->activeSelf()) << "the dinosaur waits for the cloud";

    ASSERT_TRUE(game.StepUntil([&] { return FaintLoad() != nullptr; }, 2));
    EXPECT_NEAR(Time::time() - skunkAt, 1.0, 0.05);
    EXPECT_EQ(FaintLoad()->GetComponent<Animator>()->currentStateName(), "Player_Faint");
    EXPECT_FALSE(player->activeSelf());
    EXPECT_TRUE(TootPlayed()) << "the skunk's clip tooted before the faint";
    EXPECT_FLOAT_EQ(MaskAlpha(), Player_Skunk::kMaskLow);
    EXPECT_FLOAT_EQ(DrawnMaskAlpha(), Player_Skunk::kMaskLow);
    EXPECT_TRUE(game.StepUntil([] { return SoundPlayed("going_down"); }, 1.5f)) << "the faint's cue";
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);

    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 4));
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(Near(player->transform().position(), skunk->_StartPos->transform().position(), 0.03f));
    EXPECT_FLOAT_EQ(player->transform().localScale().x, -1) << "facing left, at the skunk";
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_FALSE(control->_Left || control->_Right);
    EXPECT_EQ(BodyOrder(), Player_Controller::kLandedLayer);
    EXPECT_TRUE(skunk->_SkunkScene->activeSelf());
    EXPECT_FLOAT_EQ(MaskAlpha(), 1);
    EXPECT_FLOAT_EQ(DrawnMaskAlpha(), 1);
    EXPECT_TRUE(skunk->m_OpenPassiveTrigger);
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_TRUE(Near(follow->transform().position(), camera, 1e-3f)) << "the camera stayed where it was";
    game.StepFrames(2);
    EXPECT_FALSE(SkunkLoad()) << "released";
    EXPECT_FALSE(FaintLoad()) << "released";
}

INSTANTIATE_TEST_SUITE_P(TapOrDrop, SkunkStart, ::testing::Bool());

// The light fades by a fixed step each physics step, not by time: from 1 down to 0.4 in about 30
// steps, and as long back up; each step is drawn (the mesh is rebuilt).
struct MaskFade {
    const char* name;
    float from, to;
    bool hide;
    friend void PrintTo(const MaskFade& f, std::ostream* os) { *os << f.name; }
};

class SkunkMask : public SkunkTest, public ::testing::WithParamInterface<MaskFade> {};

TEST_P(SkunkMask, FadesByAStepEachPhysicsStep) {
    const MaskFade& f = GetParam();
    skunk->m_Mask->vertexColor.a = f.from;
    bool& flag = f.hide ? skunk->m_OpenHideMask : skunk->m_OpenShowMask;
    flag = true;
    const double before = Clock::current->fixedTime;
    ASSERT_TRUE(game.StepUntil([&] { return Clock::current->fixedTime > before; }, 0.1f));
    EXPECT_NEAR(MaskAlpha(), f.from + (f.hide ? -1 : 1) * Player_Skunk::kMaskStep, 1e-5f);
    EXPECT_NEAR(DrawnMaskAlpha(), MaskAlpha(), 1e-5f);
    ASSERT_TRUE(game.StepUntil([&] { return !flag; }, 2));
    const long steps = std::lround((Clock::current->fixedTime - before) / Clock::current->fixedDeltaTime);
    EXPECT_GE(steps, 30);
    EXPECT_LE(steps, 31);
    EXPECT_FLOAT_EQ(MaskAlpha(), f.to);
    EXPECT_FLOAT_EQ(DrawnMaskAlpha(), f.to);
    game.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(MaskAlpha(), f.to) << "stays once the flag is cleared";
}

INSTANTIATE_TEST_SUITE_P(Steps, SkunkMask,
                         ::testing::Values(MaskFade{"Dims", 1, Player_Skunk::kMaskLow, true},
                                           MaskFade{"Brightens", Player_Skunk::kMaskLow, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fainting double cannot be made (its template never comes): the play gives up after the
// glade was dimmed and the body sorted behind the light; both come back with the child's control.
TEST_F(SkunkTest, GivingUpBringsTheLightAndTheBodyBack) {
    Start(true);
    ASSERT_TRUE(game.StepUntil([&] { return SkunkLoad() != nullptr; }, 4));
    App* app = App::MgrConfig();
    ASSERT_TRUE(app);
    app->_AssetType = AssetType::Bundle;  // no bundles here: the next template never arrives
    const bool back = game.StepUntil([&] { return InControl(); }, InteractionEvent::kLoadPatience + 3);
    app->_AssetType = AssetType::Resource;
    ASSERT_TRUE(back);
    EXPECT_FALSE(FaintLoad());
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(BodyOrder(), Player_Controller::kLandedLayer);
    EXPECT_TRUE(skunk->_SkunkScene->activeSelf());
    ASSERT_TRUE(game.StepUntil([&] { return !skunk->m_OpenShowMask; }, 1));
    EXPECT_FLOAT_EQ(MaskAlpha(), 1);
    game.StepFrames(2);
    EXPECT_FALSE(SkunkLoad()) << "released on giving up";
}

}  // namespace
}  // namespace dino::test
