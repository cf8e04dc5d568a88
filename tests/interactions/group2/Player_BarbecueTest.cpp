#include "interactions/group2/Player_Barbecue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/App.h"
#include "interactions/group2/LateBundles.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioModule.h"
#include "platform/render/SpriteRenderer.h"

namespace dino::test {
namespace {

// The Mountain's barbecue room with its origin at x = 0: the fire at 0.3, the dragon at 2.6, the
// start point at -1.6 and the end point at -1.9, the start area from -3.3 to 3.3.
const char* const kRoom = R"(
    { "template": "Prefabs/Mountain/barbecue", "name": "Barbecue", "position": [0, 0] })";

class BarbecueTest : public InteractionTest {
  protected:
    void Open(float playerX) {
        Load(kRoom, playerX);
        room = &game.Find("Barbecue");
        bbq = room->GetComponent<Player_Barbecue>();
        button = room->FindChild("Button");
        ASSERT_TRUE(bbq && button);
        dragon = bbq->_Dragon.get();
        kebab = bbq->_Kebab.get();
        fire = bbq->_Fire->GetComponent<SpriteRenderer>();
        ASSERT_TRUE(fire);
    }
    SceneObject* Load(const char* name) const {
        SceneObject* loads = bbq->_PlayerBarbeuceParen.get();
        return loads ? loads->FindChild(std::string(name) + "(Clone)") : nullptr;
    }
    SceneObject* DragonLoad() const { return Load("dragonbarbecue_load"); }
    SceneObject* PlayerLoad() const { return Load("playerbarbecue_load"); }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    static bool Heard(const std::string& clip) {
        if (AudioModule* a = AudioModule::Find())
            for (const StartedClip& c : a->mixer().StartedSince(0))
                if (c.name == clip) return true;
        return false;
    }
    static std::string StateOf(SceneObject* o) {
        Animator* a = o ? o->GetComponent<Animator>() : nullptr;
        return a ? a->currentStateName() : "";
    }
    void WalkInAndTap() {
        ASSERT_TRUE(WalkUntil(false, [&] { return ColliderOn(*button); }));
        game.StepSeconds(0.3f);
        Tap(*button);
    }
    // The meal's states have begun (both doubles playing, the dinosaur hidden).
    bool Playing() const { return PlayerLoad() && PlayerLoad()->activeSelf() && !player->activeSelf(); }
    using InteractionTest::Load;

    SceneObject* room = nullptr;
    Player_Barbecue* bbq = nullptr;
    SceneObject* button = nullptr;
    SceneObject* dragon = nullptr;
    SceneObject* kebab = nullptr;
    SpriteRenderer* fire = nullptr;
};

class BarbecueStart : public BarbecueTest, public ::testing::WithParamInterface<bool> {};

// The whole meal, started by a tap or by a drop: the dragon's double asked for at the start and
// kept out of sight during the walk, the dinosaur's once it stands on the start point; both play,
// the dinosaur and the dragon hidden, the camera up over the end point; the fire flares, the kebab
// leaves the spit and comes back, and the dinosaur is the child's again at the end point.
TEST_P(BarbecueStart, SharesTheKebabAndGivesControlBackAtTheEndPoint) {
    Open(5);
    const bool tap = GetParam();
    if (tap) {
        WalkInAndTap();
        ASSERT_TRUE(DragonLoad()) << "asked for at the tap";
        EXPECT_FALSE(DragonLoad()->activeSelf()) << "out of sight while the dinosaur walks";
        EXPECT_EQ(control->_State, State::Walk);
        EXPECT_FALSE(PlayerLoad());
    } else {
        ASSERT_TRUE(WalkUntil(false, [&] { return ColliderOn(*button); }));
        game.StepSeconds(0.3f);
        player->transform().setPosition(button->transform().position());  // as a finger lets it go there
        control->_State = State::DragEnd;
        game.StepSeconds(0.05f);
        EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
        EXPECT_FALSE(DragonLoad()) << "the play begins a second later";
    }
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    ASSERT_TRUE(game.StepUntil([&] { return PlayerLoad() != nullptr; }, 5));
    EXPECT_EQ(bbq->m_State, 1);
    EXPECT_NEAR(player->transform().position().x, bbq->_StartTr->transform().position().x, 1e-4f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, 1) << "facing the fire";
    EXPECT_TRUE(player->activeSelf()) << "shown until the meal begins";
    EXPECT_FALSE(PlayerLoad()->activeSelf());

    ASSERT_TRUE(game.StepUntil([&] { return Playing(); }, 0.3f));
    EXPECT_EQ(StateOf(PlayerLoad()), "PlayerBarbecue");
    EXPECT_EQ(StateOf(DragonLoad()), "DragonBarbecue");
    EXPECT_TRUE(DragonLoad()->activeSelf());
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(dragon->activeSelf());
    EXPECT_FALSE(follow->_IsFollow);
    EXPECT_TRUE(game.StepUntil([&] { return StateOf(bbq->_Fire.get()) == "Fire_Up"; }, 0.4f));
    EXPECT_TRUE(game.StepUntil([&] { return !kebab->activeSelf(); }, 0.7f));
    EXPECT_TRUE(game.StepUntil(
        [] { return Heard("cartoon_eat_1") || Heard("cartoon_eat_2") || Heard("cartoon_eat_3"); }, 1.5f));
    EXPECT_TRUE(game.StepUntil([] { return Heard("cartoon_aah"); }, 3));
    EXPECT_TRUE(game.StepUntil([&] { return kebab->activeSelf(); }, 2.5f)) << "back on the spit";
    EXPECT_FALSE(player->activeSelf());

    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 3));
    const Vector3 at = player->transform().position(), end = bbq->_EndTr->transform().position();
    EXPECT_NEAR(at.x, end.x, 1e-4f);
    EXPECT_NEAR(at.y, end.y, 0.03f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, 1);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(dragon->activeSelf());
    EXPECT_TRUE(kebab->activeSelf());
    EXPECT_EQ(StateOf(bbq->_Fire.get()), "Fire_Down");
    EXPECT_EQ(fire->sortingOrder, Player_Barbecue::kFireRest);
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_EQ(player->GetComponent<Animator>()->currentStateName(), "Idle");
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_EQ(bbq->m_State, 0);
    EXPECT_TRUE(bbq->m_OpenPassiveTrigger);
    EXPECT_EQ(Heard("touch_blinking"), tap);
    game.StepFrames(2);
    EXPECT_FALSE(PlayerLoad()) << "released";
    EXPECT_FALSE(DragonLoad()) << "released";
}

INSTANTIATE_TEST_SUITE_P(TapOrDrop, BarbecueStart, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Tap" : "Drop"; });

// The flames' sorting order through the meal, from the moment both doubles play: behind the
// figures, in front, behind... and at rest between them once the kebab is back, whatever the order
// was before.
TEST_F(BarbecueTest, TheFlamesLeapInFrontAndBehindInTheirRhythm) {
    Open(-1.6f + 0.1f);
    fire->sortingOrder = 7;  // some order of the scene's
    game.StepSeconds(0.3f);
    Tap(*button);
    ASSERT_TRUE(game.StepUntil([&] { return Playing(); }, 1));
    const int before = fire->sortingOrder;
    struct Moment {
        float at;  // seconds since the doubles began to play
        int order;
    };
    // Between the switches at 1.1, 1.55, 1.85, 2.3, 2.45, 3.5 and 6.2 s.
    const Moment moments[] = {{1.0f, 7},  {1.3f, 20}, {1.7f, 60}, {2.1f, 20}, {2.4f, 60},
                              {2.9f, 20}, {4.5f, 60}, {6.0f, 60}, {6.4f, 40}};
    EXPECT_EQ(before, 7);
    float now = 0;
    for (const Moment& m : moments) {
        game.StepSeconds(m.at - now);
        now = m.at;
        EXPECT_EQ(fire->sortingOrder, m.order) << "at " << m.at << " s";
    }
}

// The dragon's idles: only the three named ones, and none while the meal is on.
TEST_F(BarbecueTest, TheDragonIdlesOnlyWhileNobodyPlays) {
    Open(-8);
    Animator* ani = dragon->GetComponent<Animator>();
    ASSERT_TRUE(ani);
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        bbq->DragonRandomIdle();
        seen.insert(ani->currentStateName());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"DragonBarbeuce_Idle01", "DragonBarbeuce_Idle02",
                                           "DragonBarbeuce_Idle03"}));

    game.StepSeconds(2);
    const std::string resting = ani->currentStateName();
    bbq->m_State = 1;
    bbq->DragonRandomIdle();
    EXPECT_EQ(ani->currentStateName(), resting) << "skipped during the meal";

    // The timer itself, every 3 to 5 s.
    bbq->m_State = 0;
    int idles = 0;
    std::string last = ani->currentStateName();
    for (float t = 0; t < 12; t += 1.f / 60) {
        game.StepFrames(1);
        const std::string now = ani->currentStateName();
        if (now != last && now.rfind("DragonBarbeuce_Idle0", 0) == 0) ++idles;
        last = now;
    }
    EXPECT_GE(idles, 2);
    EXPECT_LE(idles, 5);
}

// The dragon's template cannot be made (asked for from a bundle that is not there) while the
// dinosaur's comes: nothing plays on the missing double and the dinosaur is never hidden; the play
// gives up on the start point with the dragon and the kebab shown and control back.
TEST_F(BarbecueTest, AMissingDragonDoubleGivesControlBackWithTheDragonShown) {
    Open(5);
    App* app = App::MgrConfig();
    ASSERT_TRUE(app);
    ASSERT_TRUE(WalkUntil(false, [&] { return ColliderOn(*button); }));
    game.StepSeconds(0.3f);
    app->_AssetType = AssetType::Bundle;  // no bundles here: the dragon's double never comes
    Tap(*button);
    app->_AssetType = AssetType::Resource;  // ... and the dinosaur's comes at once
    bool hidden = false, shownAgain = false;
    const bool back = game.StepUntil(
        [&] {
            hidden = hidden || !player->activeSelf() || !dragon->activeSelf() || !kebab->activeSelf();
            shownAgain = shownAgain || (PlayerLoad() && PlayerLoad()->activeSelf());
            return InControl();
        },
        InteractionEvent::kLoadPatience + 4);
    ASSERT_TRUE(back);
    EXPECT_FALSE(hidden) << "nothing was hidden for a meal that could not begin";
    EXPECT_FALSE(shownAgain) << "the dinosaur's double never played";
    EXPECT_TRUE(player->activeSelf());
    EXPECT_NEAR(player->transform().position().x, bbq->_StartTr->transform().position().x, 1e-3f);
    EXPECT_TRUE(dragon->activeSelf());
    EXPECT_TRUE(kebab->activeSelf());
    EXPECT_EQ(fire->sortingOrder, Player_Barbecue::kFireRest);
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_EQ(bbq->m_State, 0);
    EXPECT_TRUE(bbq->m_OpenPassiveTrigger);
    game.StepFrames(2);
    EXPECT_FALSE(PlayerLoad()) << "released on giving up";
    EXPECT_FALSE(DragonLoad());
    game.StepSeconds(0.3f);
    EXPECT_TRUE(ColliderOn(*button)) << "tappable again";
}

// From bundles the dragon's double may come after the dinosaur's (its fetch still waiting): the
// dinosaur's double stays unseen, the dinosaur, the dragon and the kebab in sight and the fire at rest
// until the dragon's has come too; then the whole meal plays and ends at the end point.
TEST_F(BarbecueTest, ADragonDoubleComingAfterTheDinosaursIsWaitedFor) {
    LateBundles bundles;
    bundles.Pack("dragonbarbecue_load");
    bundles.Pack("playerbarbecue_load");
    Open(5);
    App::MgrConfig()->_AssetType = AssetType::Bundle;
    LateBundles::Fetch("playerbarbecue_load");  // the dinosaur's comes without a fetch
    ASSERT_TRUE(game.StepUntil([] { return LateBundles::Fetched("playerbarbecue_load"); }, 2));
    bundles.Shut();
    game.StepFrames(1);
    ASSERT_TRUE(bundles.shut());
    WalkInAndTap();
    ASSERT_TRUE(game.StepUntil([&] { return PlayerLoad() != nullptr; }, 5));
    ASSERT_FALSE(DragonLoad()) << "the dragon's double is still on its way";

    bool early = false;
    game.StepUntil(
        [&] {
            early = early || PlayerLoad()->activeSelf() || DragonLoad() || !player->activeSelf() ||
                    !dragon->activeSelf() || !kebab->activeSelf() ||
                    fire->sortingOrder != Player_Barbecue::kFireRest ||
                    StateOf(bbq->_Fire.get()) == "Fire_Up";
            return early;
        },
        2);
    EXPECT_FALSE(early) << "nothing plays or hides before both doubles are here";
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    EXPECT_NEAR(player->transform().position().x, bbq->_StartTr->transform().position().x, 1e-4f);

    bundles.Open();
    ASSERT_TRUE(game.StepUntil([&] { return Playing(); }, 1));
    ASSERT_TRUE(DragonLoad());
    EXPECT_TRUE(DragonLoad()->activeSelf());
    EXPECT_EQ(StateOf(PlayerLoad()), "PlayerBarbecue");
    EXPECT_EQ(StateOf(DragonLoad()), "DragonBarbecue");
    EXPECT_FALSE(dragon->activeSelf());
    EXPECT_TRUE(game.StepUntil([&] { return !kebab->activeSelf(); }, 1.2f));
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, Player_Barbecue::kMealSeconds + 1));
    EXPECT_NEAR(player->transform().position().x, bbq->_EndTr->transform().position().x, 1e-4f);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(dragon->activeSelf());
    EXPECT_TRUE(kebab->activeSelf());
    game.StepFrames(2);
    EXPECT_FALSE(PlayerLoad());
    EXPECT_FALSE(DragonLoad());
    App::MgrConfig()->_AssetType = AssetType::Resource;
}

// The dinosaur's template never comes: the play gives up on the start point, and the dragon's
// double, which had come, goes too.
TEST_F(BarbecueTest, AMissingDinosaurDoubleGivesControlBack) {
    Open(5);
    App* app = App::MgrConfig();
    ASSERT_TRUE(app);
    WalkInAndTap();
    ASSERT_TRUE(DragonLoad());
    app->_AssetType = AssetType::Bundle;  // the dinosaur's double never arrives
    const bool back = game.StepUntil([&] { return InControl(); }, InteractionEvent::kLoadPatience + 4);
    app->_AssetType = AssetType::Resource;
    ASSERT_TRUE(back);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_NEAR(player->transform().position().x, bbq->_StartTr->transform().position().x, 1e-3f);
    EXPECT_TRUE(dragon->activeSelf());
    EXPECT_TRUE(kebab->activeSelf());
    EXPECT_EQ(bbq->m_State, 0);
    game.StepFrames(2);
    EXPECT_FALSE(DragonLoad()) << "released on giving up";
    EXPECT_FALSE(PlayerLoad());
}

// A walk that gets nowhere: control is back, and the dragon's double asked for at the tap goes.
TEST_F(BarbecueTest, ABlockedWalkReleasesTheDragonDouble) {
    Open(3);
    ASSERT_TRUE(WalkUntil(
        false, [&] { return ColliderOn(*button); }, 1));
    game.StepSeconds(0.3f);
    control->_Disable = true;
    Tap(*button);
    ASSERT_TRUE(DragonLoad());
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, InteractionEvent::kStuckSeconds + 1));
    game.StepFrames(2);
    EXPECT_FALSE(DragonLoad());
    EXPECT_FALSE(PlayerLoad());
    EXPECT_TRUE(dragon->activeSelf());
    EXPECT_EQ(bbq->m_State, 0);
}

}  // namespace
}  // namespace dino::test
