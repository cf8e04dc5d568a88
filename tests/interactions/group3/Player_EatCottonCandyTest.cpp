#include "interactions/group3/Player_EatCottonCandy.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/App.h"
#include "interactions/group3/EatCandyEvent.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioModule.h"
#include "platform/physics/RigidBody2D.h"

namespace dino::test {
namespace {

// The SkyIsland's stall room with its origin (the stall's middle) at 0.
const char* const kRoom = R"(
    { "template": "Prefabs/SkyIsland/candy", "name": "Candy", "position": [0, 0] })";
// The same with a load object laid out under the room by hand, so its operations can be called in
// any order; its animator plays nothing until asked.
const char* const kRoomWithLoad = R"(
    { "template": "Prefabs/SkyIsland/candy", "name": "Candy", "position": [0, 0],
      "children": [ { "template": "Prefabs/eatcottoncandy_load", "name": "Load" } ] })";

constexpr float kSideX = 2;  // the start points, either side of the stall

class EatCottonCandyTest : public InteractionTest {
  protected:
    void LoadRoom(const char* room, float playerX) {
        Load(room, playerX);
        stall = &game.Find("Candy");
        candy = stall->GetComponent<Player_EatCottonCandy>();
        button = stall->FindChild("Button");
        ASSERT_TRUE(candy && button);
    }
    SceneObject* LoadObject() const { return stall->FindChild("eatcottoncandy_load(Clone)"); }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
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
    static bool Munched() {
        if (AudioModule* a = AudioModule::Find())
            for (const StartedClip& c : a->mixer().StartedSince(0))
                if (c.name == "dino_eat") return true;
        return false;
    }

    SceneObject* stall = nullptr;
    Player_EatCottonCandy* candy = nullptr;
    SceneObject* button = nullptr;
};

struct VisitCase {
    const char* name;
    bool byTap;
    float from;  // where the dinosaur starts: its side decides the start point
};
void PrintTo(const VisitCase& c, std::ostream* os) {
    *os << c.name;
}

class EatCottonCandyVisit : public EatCottonCandyTest, public ::testing::WithParamInterface<VisitCase> {};

// The nearer side, its facing; the stall replaced by the load object playing that side's state; the
// eating double on that side while the dinosaur is hidden, the candy eaten as the kind drawn, the
// munch; then the dinosaur back where it arrived, with the child's control, the stall back, the load
// object gone and the camera following.
TEST_P(EatCottonCandyVisit, EatsACandyAndGivesTheDinosaurBackWhereItStood) {
    const VisitCase& c = GetParam();
    LoadRoom(kRoom, c.from);
    const bool left = c.from < 0;
    Start(c.byTap);
    ASSERT_TRUE(game.StepUntil([&] { return LoadObject() != nullptr; }, 4));
    SceneObject* load = LoadObject();
    EXPECT_FALSE(InControl());
    EXPECT_FALSE(candy->_EatCottonCandy->activeSelf()) << "the drawn stall makes way";
    EXPECT_EQ(load->GetComponent<Animator>()->currentStateName(),
              left ? "EatCottonCandyLeft" : "EatCottonCandyRight");
    EXPECT_NEAR(player->transform().position().x, left ? -kSideX : kSideX, 1e-3f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, left ? 1 : -1) << "facing the stall";
    EXPECT_TRUE(player->activeSelf()) << "shown until the double takes over";

    auto* event = load->GetComponent<EatCandyEvent>();
    ASSERT_TRUE(event);
    SceneObject& side = left ? *event->_EatCottonCandyLeftParent : *event->_EatCottonCandyRightParent;
    ASSERT_TRUE(game.StepUntil([&] { return !player->activeSelf(); }, 3)) << "the double takes over";
    EXPECT_TRUE(side.FindChild("PlayerEat(Clone)")) << "on the side it came from";
    EXPECT_TRUE(Near(side.transform().position(), player->transform().position(), 0.05f));
    ASSERT_TRUE(game.StepUntil(
        [&] { return event->m_CandyAni && event->m_CandyAni->currentStateName() != "CottonCandySpin"; }, 1));
    EXPECT_EQ(event->m_CandyAni->currentStateName(), "CottonCandy0" + std::to_string(event->m));
    EXPECT_TRUE(game.StepUntil([] { return Munched(); }, 1)) << "the double's bite cue";

    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 4));
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_FALSE(control->_Left || control->_Right);
    EXPECT_NEAR(player->transform().position().x, left ? -kSideX : kSideX, 1e-3f) << "never moved";
    EXPECT_FLOAT_EQ(player->transform().localScale().x, left ? 1 : -1);
    EXPECT_TRUE(candy->_EatCottonCandy->activeSelf());
    EXPECT_TRUE(candy->m_OpenPassiveTrigger);
    EXPECT_TRUE(follow->_IsFollow);
    game.StepFrames(2);
    EXPECT_FALSE(LoadObject()) << "released";
}

INSTANTIATE_TEST_SUITE_P(Starts, EatCottonCandyVisit,
                         ::testing::Values(VisitCase{"TapFromTheRight", true, 5},
                                           VisitCase{"DropFromTheRight", false, 5},
                                           VisitCase{"TapFromTheLeft", true, -5},
                                           VisitCase{"DropFromTheLeft", false, -5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The eating double asked for before the candy is made: nothing breaks, and the candy's bites wait
// for it, then play the state of the kind drawn.
TEST_F(EatCottonCandyTest, TheBitesWaitForTheCandy) {
    LoadRoom(kRoomWithLoad, 8);
    auto* event = stall->FindChild("Load")->GetComponent<EatCandyEvent>();
    ASSERT_TRUE(event);
    event->CreatEatCandyAni(0);
    game.StepSeconds(0.6f);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(event->m_CandyAni);
    event->CreatCandy(1);
    ASSERT_TRUE(event->m_CandyAni);
    game.StepFrames(2);
    EXPECT_EQ(event->m_CandyAni->currentStateName(), "CottonCandy0" + std::to_string(event->m));
}

// A side that is neither 0 nor 1 shows no double and leaves the dinosaur visible.
TEST_F(EatCottonCandyTest, AnUnknownSideShowsNoDouble) {
    LoadRoom(kRoomWithLoad, 8);
    auto* event = stall->FindChild("Load")->GetComponent<EatCandyEvent>();
    ASSERT_TRUE(event);
    event->CreatCandy(1);
    for (int k : {-1, 2, 7}) event->CreatEatCandyAni(k);
    game.StepSeconds(1);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_FALSE(event->_EatCottonCandyLeftParent->FindChild("PlayerEat(Clone)"));
    EXPECT_FALSE(event->_EatCottonCandyRightParent->FindChild("PlayerEat(Clone)"));
    EXPECT_EQ(event->m_CandyAni->currentStateName(), "CottonCandySpin") << "not eaten";
}

// Each kind is drawn about as often, copied from its own entry, mirrored by a negative n; the
// candy let go falls as a dynamic body and is gone after its fade.
TEST_F(EatCottonCandyTest, KindsAreDrawnEvenlyAndTheRestDrops) {
    LoadRoom(kRoomWithLoad, 8);
    auto* event = stall->FindChild("Load")->GetComponent<EatCandyEvent>();
    ASSERT_TRUE(event);
    std::array<int, 3> drawn{};
    constexpr int kDraws = 600;
    for (int i = 0; i < kDraws; ++i) {
        event->CreatCandy(i % 2 ? -1 : 1);
        ASSERT_GE(event->m, 1);
        ASSERT_LE(event->m, 3);
        ++drawn[event->m - 1];
        ASSERT_EQ(event->m_Candy->name(), event->_Candys.at(event->m - 1)->name() + "(Clone)");
        ASSERT_FLOAT_EQ(event->m_Candy->transform().localScale().x, i % 2 ? -1 : 1);
    }
    for (int n : drawn) EXPECT_NEAR(n, kDraws / 3, kDraws / 10);
    game.StepFrames(1);

    Ref<SceneObject> held = event->m_Candy;
    const float y = held->transform().position().y;
    event->CandyDown();
    EXPECT_EQ(held->GetComponent<RigidBody2D>()->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(held->parent(), &event->gameObject());
    game.StepSeconds(0.5f);
    EXPECT_LT(held->transform().position().y, y) << "falls";
    game.StepSeconds(1.2f);
    EXPECT_FALSE(held) << "gone after the fade";
}

// The load template never comes (a bundle that is not there): the dinosaur is given back where it
// stopped, the stall as drawn is still there and the hint shows again for the feet in the area.
TEST_F(EatCottonCandyTest, AMissingTemplateGivesTheDinosaurBack) {
    LoadRoom(kRoom, 5);
    App* app = App::MgrConfig();
    ASSERT_TRUE(app);
    app->_AssetType = AssetType::Bundle;  // no bundles here: the template never arrives
    Start(true);
    ASSERT_TRUE(game.StepUntil([&] { return !candy->m_Right && !InControl(); }, 3)) << "arrived";
    const bool back = game.StepUntil([&] { return InControl(); }, InteractionEvent::kLoadPatience + 3);
    app->_AssetType = AssetType::Resource;
    ASSERT_TRUE(back);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_FALSE(LoadObject());
    EXPECT_TRUE(candy->_EatCottonCandy->activeSelf());
    EXPECT_TRUE(ColliderOn(*button)) << "the feet are still in the area";
    EXPECT_TRUE(candy->m_OpenPassiveTrigger);
}

// A load object that goes away mid-visit (never calling its last operation): the child still gets
// the dinosaur back, shown, with the stall.
TEST_F(EatCottonCandyTest, ALoadObjectGoneMidVisitGivesTheDinosaurBack) {
    LoadRoom(kRoom, 5);
    Start(true);
    ASSERT_TRUE(game.StepUntil([&] { return !player->activeSelf(); }, 6));
    Destroy(LoadObject());
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 1));
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(candy->_EatCottonCandy->activeSelf());
}

}  // namespace
}  // namespace dino::test
