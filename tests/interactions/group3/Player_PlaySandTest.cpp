#include "interactions/group3/Player_PlaySand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/App.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace dino::test {
namespace {

// The SkyIsland's sand room with its origin (the pile's foot) at 0: start points at -1.9 and 1.9.
const char* const kRoom = R"(
    { "template": "Prefabs/SkyIsland/sand", "name": "Sand", "position": [0, 0] })";

constexpr float kPointX = 1.9f;
constexpr float kViewY = 0.73f;  // the follow frames the dinosaur's body this much under the view's centre
const char* const kDesigns[] = {"SandCastle(Clone)", "SandDino(Clone)", "SandStar(Clone)"};

class PlaySandTest : public InteractionTest {
  protected:
    void LoadAt(float playerX) {
        Load(kRoom, {playerX, kStandY}, [&] { follow->_YOffset = kViewY; });
        room = &game.Find("Sand");
        sand = room->GetComponent<Player_PlaySand>();
        ASSERT_TRUE(sand);
        button = sand->_Button.get();
        camera = &follow->gameObject();
    }
    SceneObject& Point(bool left) const {
        return left ? *sand->_PlayerLeftParent : *sand->_PlayerRightParent;
    }
    SceneObject* LoadUnder(bool left) const { return Point(left).FindChild("playsand_load(Clone)"); }
    SceneObject* AnyLoad() const { return LoadUnder(true) ? LoadUnder(true) : LoadUnder(false); }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    // The name of the figure standing at either start point, or "" for none.
    std::string Figure() const {
        for (bool left : {true, false})
            for (const char* name : kDesigns)
                if (SceneObject* f = Point(left).FindChild(name); f && f->activeInHierarchy()) return name;
        return "";
    }
    // Walks in (towards the pile) until the hint shows, then taps it or drops the dinosaur on it.
    void Start(bool byTap) {
        const bool toRight = player->transform().position().x < 0;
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
    // One whole play from a start at `x`, to control back.
    void PlayFrom(float x) {
        player->transform().setPosition({x, kStandY, 0});
        game.StepSeconds(0.3f);
        Start(true);
        ASSERT_TRUE(game.StepUntil([&] { return AnyLoad() != nullptr; }, 4));
        ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 7));
    }
    // The dinosaur goes far away; the camera follows it and the bucket leaves the view.
    void LookAway() {
        player->transform().setPosition({40, kStandY, 0});
        game.StepSeconds(1);
    }
    Vector3 CameraAt() const { return camera->transform().position(); }

    SceneObject* room = nullptr;
    Player_PlaySand* sand = nullptr;
    SceneObject* button = nullptr;
    SceneObject* camera = nullptr;
};

struct SandCase {
    const char* name;
    bool byTap;
    float from;  // where the dinosaur starts: its side decides the start point
};
void PrintTo(const SandCase& c, std::ostream* os) {
    *os << c.name;
}

class PlaySandStart : public PlaySandTest, public ::testing::WithParamInterface<SandCase> {};

// The nearer start point and its facing, the double digging there while the dinosaur is hidden and
// the camera looks 3 past the point towards the pile; the pile goes, the first design stands; then
// the dinosaur is back where it arrived with the child's control, the camera following from where
// it glided to, no load object, and no hint while the figure stands.
TEST_P(PlaySandStart, DigsAFigureFromTheNearerPoint) {
    const SandCase& c = GetParam();
    LoadAt(c.from);
    const bool left = c.from < 0;
    Start(c.byTap);
    ASSERT_TRUE(game.StepUntil([&] { return AnyLoad() != nullptr; }, 4));
    ASSERT_TRUE(LoadUnder(left)) << "made at the nearer start point";
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(follow->_IsFollow);
    EXPECT_TRUE(Near(player->transform().position(), Point(left).transform().position(), 0.2f));
    EXPECT_EQ(LoadUnder(left)->GetComponent<Animator>()->currentStateName(), "PlaySand");
    EXPECT_TRUE(sand->_Sand->activeSelf()) << "the pile stays until it is dug away";
    game.StepSeconds(0.6f);
    const Vector3 look = Point(left).transform().position();
    EXPECT_NEAR(CameraAt().x, look.x + (left ? 3 : -3), 0.01f);
    EXPECT_NEAR(CameraAt().y, look.y + kViewY, 0.01f);
    EXPECT_TRUE(game.StepUntil([] { return SoundPlayed("sand_dig"); }, 1)) << "the digging cue";
    game.StepSeconds(0.4f);
    EXPECT_FALSE(sand->_Sand->activeSelf()) << "dug away";
    EXPECT_EQ(Figure(), "");
    game.StepSeconds(0.6f);
    EXPECT_EQ(Figure(), kDesigns[0]);
    const SceneObject* figure = Point(left).FindChild(kDesigns[0]);
    EXPECT_TRUE(Near(figure->transform().localPosition(), {0, 0.3f, 0}));
    EXPECT_TRUE(game.StepUntil(
        [] { return SoundPlayed("m_aha_1") || SoundPlayed("m_aha_3") || SoundPlayed("m_aha_7"); }, 3))
        << "the smile at the finished figure";

    Vector3 beforeFollow;  // the view on the last frame the follow was off: where the glide took it
    ASSERT_TRUE(game.StepUntil(
        [&] {
            if (!follow->_IsFollow) beforeFollow = CameraAt();
            return InControl();
        },
        3));
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_NEAR(player->transform().position().x, left ? -kPointX : kPointX, 1e-3f) << "where it arrived";
    EXPECT_FLOAT_EQ(player->transform().localScale().x, left ? 1 : -1) << "facing the figure";
    EXPECT_TRUE(follow->_IsFollow);
    // The glide back covers 3 units in 0.5 s: its last step lands as the follow takes over.
    const Vector3 at = player->transform().position();
    EXPECT_NEAR(beforeFollow.x, at.x, 0.11f);
    EXPECT_NEAR(beforeFollow.y, at.y + kViewY, 0.01f) << "framed as the follow does";
    game.StepFrames(2);
    EXPECT_NEAR(CameraAt().x, at.x, 0.01f);
    EXPECT_NEAR(CameraAt().y, beforeFollow.y, 0.01f) << "following again does not jump";
    EXPECT_FALSE(AnyLoad()) << "released";
    EXPECT_FALSE(button->activeSelf()) << "no hint while the figure stands";
    EXPECT_TRUE(sand->m_OpenPassiveTrigger);
    EXPECT_FALSE(sand->m_Left || sand->m_Right || sand->m_Open);
}

INSTANTIATE_TEST_SUITE_P(Starts, PlaySandStart,
                         ::testing::Values(SandCase{"TapFromTheRight", true, 5},
                                           SandCase{"DropFromTheRight", false, 5},
                                           SandCase{"TapFromTheLeft", true, -5},
                                           SandCase{"DropFromTheLeft", false, -5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Exactly halfway between the start points, the right one is taken and the camera looks 3 to its left.
TEST_F(PlaySandTest, HalfwayPlaysFromTheRight) {
    LoadAt(0);
    ASSERT_TRUE(game.StepUntil([&] { return ColliderOn(*button); }, 1)) << "the feet are in the area";
    game.StepSeconds(0.3f);
    Tap(*button);
    EXPECT_TRUE(sand->m_Right);
    EXPECT_FALSE(sand->m_Left);
    ASSERT_TRUE(game.StepUntil([&] { return AnyLoad() != nullptr; }, 4));
    EXPECT_TRUE(LoadUnder(false));
    game.StepSeconds(0.6f);
    EXPECT_NEAR(CameraAt().x, kPointX - 3, 0.01f);
}

// The figure stands, hintless, while the bucket is seen (walked through the area again included);
// once out of view the pile is back with its hint and no figure. Successive plays build the designs
// in turn, the fourth the first again.
TEST_F(PlaySandTest, DesignsComeInTurnAndThePileReturnsOnlyOutOfView) {
    LoadAt(5);
    for (int play = 0; play < 4; ++play) {
        SCOPED_TRACE(play);
        PlayFrom(5);
        EXPECT_EQ(Figure(), kDesigns[play % 3]);
        ASSERT_TRUE(WalkUntil(false, [&] { return player->transform().position().x < -1; }));
        game.StepSeconds(0.5f);
        EXPECT_FALSE(button->activeSelf()) << "the feet in the area bring no hint back";
        EXPECT_FALSE(sand->_Sand->activeSelf());
        LookAway();
        EXPECT_TRUE(sand->_Sand->activeSelf());
        EXPECT_TRUE(button->activeSelf());
        EXPECT_EQ(Figure(), "") << "cleared away";
    }
}

// Fewer designs than three: they still come in turn, never one past the end.
TEST_F(PlaySandTest, FewerDesignsStillComeInTurn) {
    LoadAt(5);
    std::vector<Ref<SceneObject>> two = sand->_Sands;
    two.resize(2);
    sand->_Sands = two;
    for (const char* expected : {kDesigns[0], kDesigns[1], kDesigns[0]}) {
        sand->InitNewSand(false);
        game.StepFrames(1);
        EXPECT_EQ(Figure(), expected);
    }
    sand->_Sands = std::vector<Ref<SceneObject>>{};
    sand->InitNewSand(false);  // warns, builds nothing
    game.StepFrames(1);
    EXPECT_EQ(Figure(), kDesigns[0]) << "the last figure stays";
}

// The double's template never comes (a bundle that is not there): the play gives up; the dinosaur is
// shown where it stopped with the child's control and the camera following, the pile is untouched
// and its hint shows again for the feet still in the area.
TEST_F(PlaySandTest, AMissingTemplateGivesTheDinosaurBack) {
    LoadAt(5);
    App* app = App::MgrConfig();
    ASSERT_TRUE(app);
    app->_AssetType = AssetType::Bundle;  // no bundles here: the template never arrives
    Start(true);
    ASSERT_TRUE(game.StepUntil([&] { return !sand->m_Right && !InControl(); }, 3)) << "arrived";
    const bool back = game.StepUntil([&] { return InControl(); }, InteractionEvent::kLoadPatience + 3);
    app->_AssetType = AssetType::Resource;
    ASSERT_TRUE(back);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_FALSE(AnyLoad());
    EXPECT_TRUE(sand->_Sand->activeSelf());
    EXPECT_EQ(Figure(), "");
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(ColliderOn(*button)) << "the feet are still in the area";
    EXPECT_TRUE(sand->m_OpenPassiveTrigger);
}

}  // namespace
}  // namespace dino::test
