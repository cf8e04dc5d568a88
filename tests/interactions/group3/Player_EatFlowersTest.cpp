#include "interactions/group3/Player_EatFlowers.h"

#include <gtest/gtest.h>

#include <string>

#include "core/App.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"

namespace dino::test {
namespace {

// The SkyIsland's flower room with its origin (the stalk's foot) at 0: start points at -1.9 and 1.9.
const char* const kRoom = R"(
    { "template": "Prefabs/SkyIsland/flower", "name": "Flower", "position": [0, 0] })";

constexpr float kPointX = 1.9f;
constexpr float kViewY = 0.73f;  // the follow frames the dinosaur's body this much under the view's centre

class EatFlowersTest : public InteractionTest {
  protected:
    void LoadAt(float playerX) {
        Load(kRoom, {playerX, kStandY}, [&] { follow->_YOffset = kViewY; });
        room = &game.Find("Flower");
        eat = room->GetComponent<Player_EatFlowers>();
        ASSERT_TRUE(eat);
        button = eat->_Button.get();
        camera = &follow->gameObject();
    }
    SceneObject* LoadUnder(bool left) const {
        return (left ? *eat->_EatFlowerLeftParent : *eat->_EatFlowerRightParent)
            .FindChild("playereatflowers_load(Clone)");
    }
    SceneObject* AnyLoad() const { return LoadUnder(true) ? LoadUnder(true) : LoadUnder(false); }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    // The name of the stage copy standing in the room, "" for none.
    std::string Stage() const {
        for (const char* name : {"FlowerLeftBite(Clone)", "FlowerRightBite(Clone)", "FlowerSecondBite(Clone)",
                                 "FlowerThirdBite(Clone)"})
            if (SceneObject* s = room->FindChild(name); s && s->activeInHierarchy()) return name;
        return "";
    }
    // From `x`, walks in towards the stalk until the hint shows, then taps it or drops the dinosaur on it.
    void Start(float x, bool byTap) {
        player->transform().setPosition({x, kStandY, 0});
        game.StepSeconds(0.3f);
        const bool toRight = x < 0;
        ASSERT_TRUE(WalkUntil(toRight, [&] { return ColliderOn(*button); }));
        game.StepSeconds(0.3f);
        if (byTap) {
            Tap(*button);
        } else {
            player->transform().setPosition(button->transform().position() +
                                            Vector3{toRight ? -0.4f : 0.4f, 0, 0});
            control->_State = State::DragEnd;
        }
    }
    void Bite(float x, bool byTap = true) {
        Start(x, byTap);
        ASSERT_TRUE(game.StepUntil([&] { return AnyLoad() != nullptr; }, 4));
        ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 7));
        game.StepFrames(2);
    }
    void LookAway() {
        player->transform().setPosition({30, kStandY, 0});
        game.StepSeconds(1);
    }
    Vector3 CameraAt() const { return camera->transform().position(); }

    SceneObject* room = nullptr;
    Player_EatFlowers* eat = nullptr;
    SceneObject* button = nullptr;
    SceneObject* camera = nullptr;
};

struct BiteCase {
    const char* name;
    bool byTap;
    float from;         // its side decides the start point
    const char* stage;  // the first bite's stage copy
};
void PrintTo(const BiteCase& c, std::ostream* os) {
    *os << c.name;
}

class FirstBite : public EatFlowersTest, public ::testing::WithParamInterface<BiteCase> {};

// The nearer start point and its facing; the double bites while the dinosaur is hidden; 0.3 s in the
// flower becomes that side's first stage; the camera looks 7 up the stalk and comes back down; the
// dinosaur is back where it arrived with the child's control, the camera following, no load object.
TEST_P(FirstBite, TakesTheSidesFirstBite) {
    const BiteCase& c = GetParam();
    LoadAt(c.from);
    const bool left = c.from < 0;
    Start(c.from, c.byTap);
    ASSERT_TRUE(game.StepUntil([&] { return AnyLoad() != nullptr; }, 4));
    ASSERT_TRUE(LoadUnder(left)) << "made under the nearer side's parent";
    EXPECT_EQ(LoadUnder(left)->GetComponent<Animator>()->currentStateName(), "PlayerEatFlower");
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(follow->_IsFollow);
    EXPECT_TRUE(eat->_Flower->activeSelf()) << "whole until the bite";
    EXPECT_EQ(Stage(), "");
    game.StepSeconds(0.35f);
    EXPECT_FALSE(eat->_Flower->activeSelf());
    EXPECT_EQ(Stage(), c.stage);
    EXPECT_TRUE(game.StepUntil([] { return SoundPlayed("dino_eat"); }, 1)) << "the chomp's cue";
    game.StepSeconds(3.2f);  // 3.55 s in: the camera is up the stalk
    const float pointX = left ? -kPointX : kPointX;
    EXPECT_NEAR(CameraAt().x, pointX, 0.01f);
    EXPECT_NEAR(CameraAt().y, kStandY + 7 + kViewY, 0.01f);

    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 3));
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_NEAR(player->transform().position().x, pointX, 1e-3f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, left ? 1 : -1) << "facing the flower";
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_NEAR(CameraAt().y, kStandY + kViewY, 0.02f) << "back down where the follow holds it";
    game.StepFrames(2);
    EXPECT_FALSE(AnyLoad()) << "released";
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(eat->m_EatNumber, 1);
    EXPECT_TRUE(eat->m_OpenPassiveTrigger);
}

INSTANTIATE_TEST_SUITE_P(EatFlowersSides, FirstBite,
                         ::testing::Values(BiteCase{"TapFromTheLeft", true, -5, "FlowerLeftBite(Clone)"},
                                           BiteCase{"DropFromTheLeft", false, -5, "FlowerLeftBite(Clone)"},
                                           BiteCase{"TapFromTheRight", true, 5, "FlowerRightBite(Clone)"},
                                           BiteCase{"DropFromTheRight", false, 5, "FlowerRightBite(Clone)"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Right, then left, then left: the second and third stages whichever side; out of view after one
// bite nothing grows back; after the third the hint is gone, also while the camera looked up the stalk
// (the little flowers out of view meanwhile), until the flowers have left the view once the bite is
// over: then the flower is whole with its hint, and a new first bite starts again.
TEST_F(EatFlowersTest, ThreeBitesThenItGrowsBackOnlyOutOfView) {
    LoadAt(5);
    Bite(5);
    EXPECT_EQ(Stage(), "FlowerRightBite(Clone)");
    LookAway();
    EXPECT_EQ(Stage(), "FlowerRightBite(Clone)") << "not after one bite";
    EXPECT_FALSE(eat->_Flower->activeSelf());
    Bite(-5);
    EXPECT_EQ(Stage(), "FlowerSecondBite(Clone)");
    Bite(-5, false);
    EXPECT_EQ(Stage(), "FlowerThirdBite(Clone)") << "the look up the stalk grew nothing back";
    EXPECT_FALSE(eat->_Flower->activeSelf());
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(eat->m_EatNumber, 3);
    ASSERT_TRUE(WalkUntil(true, [&] { return player->transform().position().x > 1; }));
    game.StepSeconds(0.5f);
    EXPECT_FALSE(button->activeSelf()) << "the feet in the area bring no hint back";

    LookAway();
    EXPECT_TRUE(eat->_Flower->activeSelf());
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(Stage(), "");
    EXPECT_EQ(eat->m_EatNumber, 0);
    Bite(-5);
    EXPECT_EQ(Stage(), "FlowerLeftBite(Clone)");
}

// The double's template never comes (a bundle that is not there): the bite gives up; the dinosaur is
// shown where it stopped with the child's control and the camera following, the flower is whole and
// its hint shows again for the feet still in the area.
TEST_F(EatFlowersTest, AMissingTemplateGivesTheDinosaurBack) {
    LoadAt(5);
    App* app = App::MgrConfig();
    ASSERT_TRUE(app);
    app->_AssetType = AssetType::Bundle;  // no bundles here: the template never arrives
    Start(5, true);
    ASSERT_TRUE(game.StepUntil([&] { return !eat->m_Right && !InControl(); }, 3)) << "arrived";
    const bool back = game.StepUntil([&] { return InControl(); }, InteractionEvent::kLoadPatience + 3);
    app->_AssetType = AssetType::Resource;
    ASSERT_TRUE(back);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_FALSE(AnyLoad());
    EXPECT_TRUE(eat->_Flower->activeSelf());
    EXPECT_EQ(Stage(), "");
    EXPECT_EQ(eat->m_EatNumber, 0);
    EXPECT_TRUE(ColliderOn(*button)) << "the feet are still in the area";
    EXPECT_TRUE(eat->m_OpenPassiveTrigger);
}

}  // namespace
}  // namespace dino::test
