#include "interactions/group2/Player_EatMushroom.h"

#include <gtest/gtest.h>

#include <string>

#include "core/App.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace dino::test {
namespace {

// The Mountain's mushroom room with its origin (the mushroom's foot) at 0.
const char* const kRoom = R"(
    { "template": "Prefabs/Mountain/mushroom", "name": "Mushroom", "position": [0, 0] })";

constexpr float kSpotX = 1.5f;  // the eating spots, left and right of the mushroom

class EatMushroomTest : public InteractionTest {
  protected:
    void LoadAt(float playerX) {
        Load(kRoom, playerX);
        room = &game.Find("Mushroom");
        eat = room->GetComponent<Player_EatMushroom>();
        button = room->FindChild("Button");
        ASSERT_TRUE(eat && button);
        mushroom = eat->_SmallMushroomAni.get();
        ASSERT_TRUE(mushroom);
    }
    SceneObject* LoadUnder(SceneObject& spot) const {
        return spot.FindChild("player_eatmushroom_load(Clone)");
    }
    SceneObject* AnyLoad() const {
        SceneObject* l = LoadUnder(*eat->_LoadParentLeft);
        return l ? l : LoadUnder(*eat->_LoadParentRight);
    }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    // Walks in (towards the mushroom) until the hint shows, then taps it or drops the dinosaur on it.
    void Start(bool byTap) {
        const bool toRight = player->transform().position().x < 0;
        ASSERT_TRUE(WalkUntil(toRight, [&] { return ColliderOn(*button); }));
        game.StepSeconds(0.3f);
        if (byTap) {
            Tap(*button);
        } else {
            // As a finger lets it go over the hint, a little to the side it came from.
            player->transform().setPosition(button->transform().position() +
                                            Vector3{toRight ? -0.4f : 0.4f, 0, 0});
            control->_State = State::DragEnd;
        }
    }
    // The dinosaur goes far away; the camera follows it and the mushroom leaves the view.
    void LookAway() {
        player->transform().setPosition({40, kStandY, 0});
        game.StepSeconds(1);
    }
    static bool Munched() { return SoundPlayed("human_eat_3") || SoundPlayed("human_eat_4"); }

    SceneObject* room = nullptr;
    Player_EatMushroom* eat = nullptr;
    SceneObject* button = nullptr;
    Animator* mushroom = nullptr;
};

struct EatCase {
    const char* name;
    bool byTap;
    float from;  // where the dinosaur starts: its side decides the spot
};
void PrintTo(const EatCase& c, std::ostream* os) {
    *os << c.name;
}

class EatMushroomStart : public EatMushroomTest, public ::testing::WithParamInterface<EatCase> {};

// The nearer spot, its facing, the double there while the dinosaur is hidden, the mushroom eaten from
// that side, the munch and the faint; then the dinosaur stands where it arrived with the child's
// control, the load object gone, and the eaten mushroom has no hint.
TEST_P(EatMushroomStart, EatsFromTheNearerSpotAndStandsThere) {
    const EatCase& c = GetParam();
    LoadAt(c.from);
    const bool left = c.from < 0;
    SceneObject& spot = left ? *eat->_LoadParentLeft : *eat->_LoadParentRight;
    EXPECT_EQ(mushroom->currentStateName(), "Mushroom_Loop");
    Start(c.byTap);
    ASSERT_TRUE(game.StepUntil([&] { return AnyLoad() != nullptr; }, 4));
    ASSERT_TRUE(LoadUnder(spot)) << "made at the nearer spot";
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(InControl());
    EXPECT_TRUE(Near(player->transform().position(), spot.transform().position(), 0.2f));
    EXPECT_EQ(LoadUnder(spot)->GetComponent<Animator>()->currentStateName(), "Player_EatMushroom");
    EXPECT_EQ(mushroom->currentStateName(), "Mushroom_Loop") << "not bitten before 0.5 s";
    game.StepSeconds(0.6f);
    EXPECT_EQ(mushroom->currentStateName(), left ? "EatedMushroom_Left" : "EatedMushroom_Right");
    EXPECT_TRUE(game.StepUntil([] { return Munched(); }, 1)) << "the clip's munch cue";
    EXPECT_TRUE(game.StepUntil([] { return SoundPlayed("fall_cartoon"); }, 3)) << "the fall";

    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 4));
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_NEAR(player->transform().position().x, left ? -kSpotX : kSpotX, 1e-3f) << "where it arrived";
    EXPECT_FLOAT_EQ(player->transform().localScale().x, left ? 1 : -1) << "facing the mushroom";
    EXPECT_FALSE(button->activeSelf()) << "no hint for an eaten mushroom";
    EXPECT_TRUE(eat->m_OpenPassiveTrigger);
    EXPECT_FALSE(eat->m_Left || eat->m_Right);
    game.StepFrames(2);
    EXPECT_FALSE(AnyLoad()) << "released";
}

INSTANTIATE_TEST_SUITE_P(Starts, EatMushroomStart,
                         ::testing::Values(EatCase{"TapFromTheRight", true, 5},
                                           EatCase{"DropFromTheRight", false, 5},
                                           EatCase{"TapFromTheLeft", true, -5},
                                           EatCase{"DropFromTheLeft", false, -5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Standing exactly between the two spots, the right one is taken.
TEST_F(EatMushroomTest, EqualDistancesTakeTheRightSpot) {
    LoadAt(0);
    ASSERT_TRUE(game.StepUntil([&] { return ColliderOn(*button); }, 1)) << "the feet are in the area";
    game.StepSeconds(0.3f);
    Tap(*button);
    EXPECT_TRUE(eat->m_Right);
    EXPECT_FALSE(eat->m_Left);
    ASSERT_TRUE(game.StepUntil([&] { return AnyLoad() != nullptr; }, 4));
    EXPECT_TRUE(LoadUnder(*eat->_LoadParentRight));
    EXPECT_FLOAT_EQ(player->transform().localScale().x, -1);
}

// Eaten, the mushroom stays eaten and hintless while it is seen, walked up to again included; once
// it has left the view it has grown back, and the feet in its area show the hint again.
TEST_F(EatMushroomTest, GrowsBackOnlyOutOfView) {
    LoadAt(5);
    Start(true);
    ASSERT_TRUE(game.StepUntil([&] { return AnyLoad() != nullptr; }, 4));
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 6));
    game.StepSeconds(2);
    ASSERT_TRUE(eat->_Visible->isVisible());
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(mushroom->currentStateName(), "EatedMushroom_Right");
    ASSERT_TRUE(WalkUntil(false, [&] { return player->transform().position().x < -1; }));
    game.StepSeconds(0.5f);
    EXPECT_FALSE(button->activeSelf()) << "the feet in the area bring no hint back";

    LookAway();
    EXPECT_FALSE(eat->_Visible->isVisible());
    EXPECT_EQ(mushroom->currentStateName(), "Mushroom_Loop");
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FALSE(ColliderOn(*button)) << "shown only when the feet come";
    EXPECT_TRUE(
        eat->_SmallMushroomAni->gameObject().FindChild("Cap")->GetComponent<SpriteRenderer>()->enabled())
        << "the cap is back";

    player->transform().setPosition({4, kStandY, 0});
    ASSERT_TRUE(WalkUntil(false, [&] { return ColliderOn(*button); }));
}

// The double's template never comes (a bundle that is not there): the play gives up; the dinosaur
// is shown where it stopped with the child's control, the mushroom is still whole and its hint
// shows again for the feet still in the area.
TEST_F(EatMushroomTest, AMissingTemplateGivesTheDinosaurBack) {
    LoadAt(5);
    App* app = App::MgrConfig();
    ASSERT_TRUE(app);
    app->_AssetType = AssetType::Bundle;  // no bundles here: the template never arrives
    Start(true);
    ASSERT_TRUE(game.StepUntil([&] { return !eat->m_Right && !InControl(); }, 3)) << "arrived";
    const bool back = game.StepUntil([&] { return InControl(); }, InteractionEvent::kLoadPatience + 3);
    app->_AssetType = AssetType::Resource;
    ASSERT_TRUE(back);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_FALSE(AnyLoad());
    EXPECT_EQ(mushroom->currentStateName(), "Mushroom_Loop");
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(ColliderOn(*button)) << "the feet are still in the area";
    EXPECT_TRUE(eat->m_OpenPassiveTrigger);
}

}  // namespace
}  // namespace dino::test
