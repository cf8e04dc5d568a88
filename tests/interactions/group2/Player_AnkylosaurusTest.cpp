#include "interactions/group2/Player_Ankylosaurus.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "core/App.h"
#include "interactions/group2/LateBundles.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioModule.h"
#include "platform/render/SpriteRenderer.h"

namespace dino::test {
namespace {

// The Mountain's ankylosaurus room with its origin at x = 0: the ankylosaurus at 2.8, the end point
// at -4.0, the play's start point at -1.8, the start area from -6.0 to 0.8, the hint at (0.2, 3).
const char* const kRoom = R"(
    { "template": "Prefabs/Mountain/ankylosaurus", "name": "Anky", "position": [0, 0] })";
// The same room laid out the wrong way round: the play's point west of the end point.
const char* const kWestStart = R"(
    { "template": "Prefabs/Mountain/ankylosaurus", "name": "Anky", "position": [0, 0],
      "set": { "StartTr": { "position": [-5.5, 0.67] } } })";

constexpr float kEndX = -4.0f, kStartX = -1.8f;

class AnkylosaurusTest : public InteractionTest {
  protected:
    void Open(float playerX, const char* room = kRoom, const std::function<void()>& prepare = {}) {
        Load(room, {playerX, kStandY}, prepare);
        room_ = &game.Find("Anky");
        play = room_->GetComponent<Player_Ankylosaurus>();
        button = room_->FindChild("Button");
        ASSERT_TRUE(play && button);
        anky = play->_AnkylosaurusScene.get();
        ankyAni = anky->GetComponent<Animator>();
        ASSERT_TRUE(anky && ankyAni);
    }
    SceneObject* LoadObject(const char* name) const {
        return room_->FindChild("Loads")->FindChild(std::string(name) + "(Clone)");
    }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    static bool Heard(const std::string& clip) {
        if (AudioModule* a = AudioModule::Find())
            for (const StartedClip& c : a->mixer().StartedSince(0))
                if (c.name == clip) return true;
        return false;
    }
    int BodyOrder() const { return player->GetComponent<SpriteRenderer>()->sortingOrder; }
    // The camera stops following and is put where it sees nothing of the room, or back over it.
    void LookAway(bool away) {
        follow->_IsFollow = false;
        follow->transform().setPosition({away ? 300.0f : 0.0f, 2, -10});
        game.StepFrames(2);
    }
    void WalkInAndTap() {
        ASSERT_TRUE(WalkUntil(true, [&] { return ColliderOn(*button); }));
        game.StepSeconds(0.3f);
        Tap(*button);
    }

    SceneObject* room_ = nullptr;
    Player_Ankylosaurus* play = nullptr;
    SceneObject* button = nullptr;
    SceneObject* anky = nullptr;
    Animator* ankyAni = nullptr;
};

struct Start {
    const char* name;
    bool tap;  // else dropped onto the shown hint
};

class AnkylosaurusStart : public AnkylosaurusTest, public ::testing::WithParamInterface<Start> {};

// The whole play: to the end point first, then east to the play's point with the camera gliding to
// the play, both doubles playing in the dinosaur's and the ankylosaurus's stead with their sounds,
// and the dinosaur back at the end point facing east under the child's control.
TEST_P(AnkylosaurusStart, PlaysAndGivesControlBackAtTheEndPoint) {
    if (GetParam().tap) {
        Open(-9);
        WalkInAndTap();
        EXPECT_TRUE(play->m_Open) << "the first leg, to the end point";
        EXPECT_TRUE(control->_Right);
    } else {
        Open(-2.5f);
        game.StepSeconds(0.3f);
        ASSERT_TRUE(ColliderOn(*button));
        player->transform().setPosition(button->transform().position());  // as a finger lets it go there
        control->_State = State::DragEnd;
        game.StepSeconds(0.05f);
        EXPECT_FALSE(Heard("touch_blinking"));
    }
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    EXPECT_FALSE(ColliderOn(*button)) << "hidden at the start";

    ASSERT_TRUE(game.StepUntil([&] { return play->m_Stop; }, 5)) << "the second leg";
    EXPECT_NEAR(player->transform().position().x, kEndX, 0.25f) << "it came by the end point";
    EXPECT_FLOAT_EQ(player->transform().localScale().x, 1);
    EXPECT_TRUE(control->_Right);
    EXPECT_FALSE(control->_Left);
    EXPECT_EQ(play->m_State, 1);
    EXPECT_EQ(BodyOrder(), Player_Ankylosaurus::kWalkLayer);
    EXPECT_FALSE(follow->_IsFollow);

    ASSERT_TRUE(game.StepUntil([&] { return !player->activeSelf(); }, 4));
    SceneObject* lying = LoadObject("ankylosaurus_load");
    SceneObject* double_ = LoadObject("playerplay_load");
    ASSERT_TRUE(lying && double_);
    EXPECT_TRUE(lying->activeSelf() && double_->activeSelf());
    EXPECT_EQ(lying->GetComponent<Animator>()->currentStateName(), "Ankylosaurus_LyingDown");
    EXPECT_EQ(double_->GetComponent<Animator>()->currentStateName(), "Player_Ankylosaurus");
    EXPECT_FALSE(anky->activeSelf());
    EXPECT_FALSE(play->m_Stop);
    EXPECT_NEAR(double_->FindChild("Dino")->transform().position().x, kStartX, 0.02f)
        << "the double starts where the dinosaur stopped";
    EXPECT_TRUE(game.StepUntil(
        [] {
            return Heard("big_dino_down") && Heard("cute_meows_4") && Heard("ei_hey") &&
                   (Heard("pain_ohch_1") || Heard("pain_ohch_2"));
        },
        2.8f));

    // The double is released in the frame the dinosaur comes back: its last place is kept on the way.
    Ref<SceneObject> dino(double_->FindChild("Dino"));
    float doubleX = 0;
    ASSERT_TRUE(game.StepUntil(
        [&] {
            if (dino) doubleX = dino->transform().position().x;
            return InControl();
        },
        2));
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(anky->activeSelf());
    const Vector3 at = player->transform().position();
    EXPECT_NEAR(at.x, kEndX, 1e-4f);
    EXPECT_NEAR(at.y, kStandY, 0.03f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, 1) << "still facing east";
    EXPECT_NEAR(doubleX, kEndX, 0.02f) << "the double ended there";
    EXPECT_EQ(BodyOrder(), Player_Ankylosaurus::kStandLayer);
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_FALSE(control->_Left || control->_Right);
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_TRUE(play->m_OpenPassiveTrigger);
    EXPECT_EQ(play->m_State, 0);
    game.StepFrames(2);
    EXPECT_FALSE(LoadObject("ankylosaurus_load"));
    EXPECT_FALSE(LoadObject("playerplay_load"));
}

INSTANTIATE_TEST_SUITE_P(TapOrDrop, AnkylosaurusStart,
                         ::testing::Values(Start{"Tap", true}, Start{"Drop", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Standing on the end point already: no first leg, it turns east and walks to the play at once.
TEST_F(AnkylosaurusTest, ATapAtTheEndPointSkipsTheFirstLeg) {
    Open(kEndX + 0.1f);
    player->transform().setLocalScale({-1, 1, 1});  // facing west
    game.StepSeconds(0.3f);
    ASSERT_TRUE(ColliderOn(*button));
    Tap(*button);
    EXPECT_TRUE(play->m_Stop);
    EXPECT_FALSE(play->m_Open && !play->m_Stop);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, 1);
    EXPECT_TRUE(control->_Right);
    ASSERT_TRUE(game.StepUntil([&] { return !player->activeSelf(); }, 2));
    EXPECT_TRUE(LoadObject("playerplay_load"));
}

// The idles play only while the ankylosaurus has been seen and is on screen, the dinosaur is free,
// and no play runs; the timer fires every 4 to 6 s.
TEST_F(AnkylosaurusTest, IdlesOnlyOnScreenAndWhenFree) {
    Open(-9, kRoom, [&] {
        follow->_IsFollow = false;
        follow->transform().setPosition({300, 2, -10});
    });
    game.StepFrames(2);
    play->RandomIdle(1);
    EXPECT_EQ(ankyAni->currentStateName(), "Ankylosaurus_Stand") << "not seen yet";

    LookAway(false);
    ASSERT_TRUE(play->m_Visible);
    control->_Disable = true;
    play->RandomIdle(1);
    EXPECT_EQ(ankyAni->currentStateName(), "Ankylosaurus_Stand") << "the dinosaur is locked";
    control->_Disable = false;
    play->m_State = 1;
    play->RandomIdle(2);
    EXPECT_EQ(ankyAni->currentStateName(), "Ankylosaurus_Stand") << "a play is on";
    play->m_State = 0;
    play->RandomIdle(2);
    EXPECT_EQ(ankyAni->currentStateName(), "Ankylosaurus_Idle02");
    ASSERT_TRUE(game.StepUntil([&] { return ankyAni->currentStateName() == "Ankylosaurus_Stand"; }, 3))
        << "back to standing";
    play->RandomIdle(1);
    EXPECT_EQ(ankyAni->currentStateName(), "Ankylosaurus_Idle01");
    ASSERT_TRUE(game.StepUntil([&] { return ankyAni->currentStateName() == "Ankylosaurus_Stand"; }, 3));

    LookAway(true);
    EXPECT_FALSE(play->m_Visible);
    play->RandomIdle(1);
    EXPECT_EQ(ankyAni->currentStateName(), "Ankylosaurus_Stand") << "off screen";

    LookAway(false);
    bool idled = false;
    game.StepUntil(
        [&] {
            idled = idled || ankyAni->currentStateName() != "Ankylosaurus_Stand";
            return idled;
        },
        Player_Ankylosaurus::kIdleMax + 0.5f);
    EXPECT_TRUE(idled) << "the timer picks an idle by itself";
}

// From a bundle that is not there neither double ever comes: nothing plays on a missing object, the
// dinosaur and the ankylosaurus stay in sight while it waits, and after the wait the child has the
// dinosaur back, the ankylosaurus shown and the hint tappable again.
TEST_F(AnkylosaurusTest, DoublesThatNeverComeGiveControlBack) {
    Open(kStartX - 0.5f);
    App* app = App::MgrConfig();
    ASSERT_TRUE(app);
    app->_AssetType = AssetType::Bundle;
    game.StepSeconds(0.3f);
    ASSERT_TRUE(ColliderOn(*button));
    Tap(*button);
    game.StepSeconds(3);
    const bool waiting = control->_ControlMode == ControlMode::SystemControl;
    const bool seen = player->activeSelf() && anky->activeSelf();
    const bool noneMade = !LoadObject("ankylosaurus_load") && !LoadObject("playerplay_load");
    const bool back = game.StepUntil([&] { return InControl(); }, InteractionEvent::kLoadPatience + 3);
    app->_AssetType = AssetType::Resource;
    EXPECT_TRUE(waiting);
    EXPECT_TRUE(seen) << "nothing hidden before both doubles are here";
    EXPECT_TRUE(noneMade);
    EXPECT_EQ(play->m_State, 0) << "idles allowed while waiting is not a play";
    ASSERT_TRUE(back);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(anky->activeSelf());
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_TRUE(play->m_OpenPassiveTrigger);
    EXPECT_FALSE(play->m_Stop);
    game.StepSeconds(0.3f);
    EXPECT_TRUE(ColliderOn(*button)) << "tappable again";
}

// From bundles the ankylosaurus's double comes first and the dinosaur's only later (its fetch held
// back): the first waits unseen and unplayed, the dinosaur and the ankylosaurus stay in sight and the
// dinosaur stays put; once the second has come, the walk and the play go on as ever.
TEST_F(AnkylosaurusTest, TheFirstDoubleWaitsUnseenForALateSecond) {
    LateBundles bundles;
    bundles.Pack("ankylosaurus_load");
    bundles.Pack("playerplay_load");
    Open(kStartX - 0.5f);
    App::MgrConfig()->_AssetType = AssetType::Bundle;
    LateBundles::Fetch("ankylosaurus_load");  // the first comes without a fetch
    ASSERT_TRUE(game.StepUntil([] { return LateBundles::Fetched("ankylosaurus_load"); }, 2));
    bundles.Shut();
    game.StepSeconds(0.3f);
    ASSERT_TRUE(bundles.shut());
    ASSERT_TRUE(ColliderOn(*button));
    Tap(*button);
    ASSERT_TRUE(game.StepUntil([&] { return LoadObject("ankylosaurus_load") != nullptr; }, 1));
    SceneObject* lying = LoadObject("ankylosaurus_load");
    const float x = player->transform().position().x;

    bool early = false;
    game.StepUntil(
        [&] {
            early = early || lying->activeSelf() || LoadObject("playerplay_load") || !player->activeSelf() ||
                    !anky->activeSelf() || play->m_Stop || play->m_State != 0;
            return early;
        },
        3);
    EXPECT_FALSE(early) << "nothing plays, walks or hides before both doubles are here";
    EXPECT_NEAR(player->transform().position().x, x, 0.05f);
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);

    bundles.Open();
    ASSERT_TRUE(game.StepUntil([&] { return !player->activeSelf(); }, 4));
    SceneObject* double_ = LoadObject("playerplay_load");
    ASSERT_TRUE(double_);
    EXPECT_TRUE(lying->activeSelf() && double_->activeSelf());
    EXPECT_EQ(lying->GetComponent<Animator>()->currentStateName(), "Ankylosaurus_LyingDown");
    EXPECT_EQ(double_->GetComponent<Animator>()->currentStateName(), "Player_Ankylosaurus");
    EXPECT_FALSE(anky->activeSelf());
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); },
                               Player_Ankylosaurus::kPlaySeconds + Player_Ankylosaurus::kReturnSeconds + 1));
    EXPECT_NEAR(player->transform().position().x, kEndX, 1e-4f);
    EXPECT_TRUE(anky->activeSelf());
    App::MgrConfig()->_AssetType = AssetType::Resource;
}

// The dinosaur's double does not come within the wait: the play gives up with everything in sight,
// the ankylosaurus's double that had come is released, and the dinosaur's, coming after all, is
// not kept either.
TEST_F(AnkylosaurusTest, ASecondDoubleThatComesTooLateReleasesTheFirst) {
    LateBundles bundles;
    bundles.Pack("ankylosaurus_load");
    bundles.Pack("playerplay_load");
    Open(kStartX - 0.5f);
    App::MgrConfig()->_AssetType = AssetType::Bundle;
    LateBundles::Fetch("ankylosaurus_load");
    ASSERT_TRUE(game.StepUntil([] { return LateBundles::Fetched("ankylosaurus_load"); }, 2));
    bundles.Shut();
    game.StepSeconds(0.3f);
    ASSERT_TRUE(bundles.shut());
    Tap(*button);
    ASSERT_TRUE(game.StepUntil([&] { return LoadObject("ankylosaurus_load") != nullptr; }, 1));
    Ref<SceneObject> lying(LoadObject("ankylosaurus_load"));

    bool seen = true, shown = false;
    const bool back = game.StepUntil(
        [&] {
            seen = seen && player->activeSelf() && anky->activeSelf();
            shown = shown || (lying && lying->activeSelf());
            return InControl();
        },
        InteractionEvent::kLoadPatience + 3);
    ASSERT_TRUE(back);
    EXPECT_TRUE(seen) << "nothing hidden for a play that could not begin";
    EXPECT_FALSE(shown) << "the first double never showed";
    game.StepFrames(2);
    EXPECT_FALSE(lying) << "released on giving up";

    bundles.Open();
    game.StepSeconds(1);
    EXPECT_FALSE(LoadObject("playerplay_load")) << "the late one is destroyed as it comes";
    EXPECT_TRUE(InControl());
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(anky->activeSelf());
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_EQ(play->m_State, 0);
    EXPECT_FALSE(play->m_Stop);
    EXPECT_TRUE(ColliderOn(*button)) << "tappable again";
    App::MgrConfig()->_AssetType = AssetType::Resource;
}

// A room whose play point lies west of the end point: the east-only second walk could never get
// there, so the play gives the dinosaur back at the end point at once, everything shown.
TEST_F(AnkylosaurusTest, APlayPointWestOfTheEndPointGivesControlBack) {
    Open(-9, kWestStart);
    WalkInAndTap();
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 4));
    EXPECT_NEAR(player->transform().position().x, kEndX, 1e-3f) << "it stopped at the end point";
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(anky->activeSelf());
    EXPECT_EQ(play->m_State, 0);
    EXPECT_FALSE(play->m_Stop);
    EXPECT_EQ(BodyOrder(), Player_Ankylosaurus::kStandLayer);
    EXPECT_TRUE(follow->_IsFollow);
    game.StepFrames(2);
    EXPECT_FALSE(LoadObject("ankylosaurus_load"));
    EXPECT_FALSE(LoadObject("playerplay_load"));
}

// The level's own room, where the level places it: the play point east of the end point (the second
// walk only goes east), both at standing height on the plateau (its top at y = 5) and inside the room.
TEST(AnkylosaurusScene, TheMountainRoomIsLaidOutForTheEastwardWalk) {
    std::ifstream file(std::string(DINO_SOURCE_DIR) + "/assets/Scenes/Mountain.scene.json");
    ASSERT_TRUE(file);
    const nlohmann::json scene = nlohmann::json::parse(file, nullptr, true, /*ignore_comments=*/true);
    Vector3 origin;
    bool placed = false;
    for (const nlohmann::json& o : scene.at("objects"))
        if (o.value("template", "") == "Prefabs/Mountain/ankylosaurus") {
            origin = {o.at("position")[0].get<float>(), o.at("position")[1].get<float>(), 0};
            placed = true;
        }
    ASSERT_TRUE(placed) << "the level places the ankylosaurus room";
    EXPECT_NEAR(origin.y, 5, 1e-4f) << "on the plateau";

    HeadlessGame game;
    ASSERT_TRUE(game.LoadSceneText(R"({ "objects": [
        { "name": "Player", "tag": "Player", "components": [ { "type": "Player_Controller" } ] },
        { "template": "Prefabs/Mountain/ankylosaurus", "name": "Anky", "position": [)" +
                                   std::to_string(origin.x) + ", " + std::to_string(origin.y) + "] } ] }"));
    auto* play = game.Find("Anky").GetComponent<Player_Ankylosaurus>();
    ASSERT_TRUE(play);
    const Vector3 start = play->_StartTr->transform().position(), end = play->_EndTr->transform().position();
    EXPECT_GT(start.x, end.x + play->m_MinDis);
    for (const Vector3& p : {start, end}) {
        EXPECT_NEAR(p.y, 5 + kStandY, 0.01f);
        EXPECT_NEAR(p.z, 0, 1e-4f);
        EXPECT_GT(p.x, 62);
        EXPECT_LT(p.x, 77);
    }
}

}  // namespace
}  // namespace dino::test
