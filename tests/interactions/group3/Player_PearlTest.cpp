#include "interactions/group3/Player_Pearl.h"

#include <gtest/gtest.h>

#include <string>

#include "core/App.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioModule.h"
#include "platform/log/Log.h"
#include "platform/object/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "water/FloatingObject.h"
#include "water/Water.h"

namespace dino::test {
namespace {

// A lake 4.5 deep (surface y -0.2, bed -4.7) as on the SkyIsland, the level's dinosaur floating in it
// at `playerX` and the pearl room with its origin at x 0 (targets at -1.4 and 1.4, y -4.0; end
// points at -1.7 and 1.7, y -3.5), and land east of the lake (x 10 .. 20). The camera goes down to -1.6 as
// the level's does. `set` changes objects inside the room.
std::string LakeScene(float playerX, const std::string& set = "") {
    return R"({ "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 1.4, -10],
      "components": [ { "type": "Camera", "orthographicSize": 4 }, { "type": "UICamera", "eventReceiverMask": -17 },
                      { "type": "CameraFollow", "_Target": "#player", "_YOffset": 0.73,
                        "_MinXAndY": [-20, -1.6], "_MaxXAndY": [20, 6] } ] },
    { "name": "Bed", "position": [0, -5.2], "components": [ { "type": "BoxCollider2D", "size": [40, 1] } ] },
    { "name": "Land", "tag": "Floor", "position": [15, -0.5], "components": [ { "type": "BoxCollider2D", "size": [10, 1] } ] },
    { "name": "Lake", "tag": "Water", "layer": "Water", "position": [0, -2.45],
      "components": [ { "type": "MeshRenderer", "sortingOrder": 55 },
                      { "type": "PolygonCollider2D", "isTrigger": true, "enabled": false },
                      { "type": "Water", "_Size": [20, 4.5], "_EdgeCount": 60, "_Drag": 2.5, "_AngularDrag": 0.5 } ] },
    { "template": "Prefabs/Player", "id": "player", "name": "Player", "position": [)" +
           std::to_string(playerX) + R"(, -0.5] },
    { "template": "Prefabs/SkyIsland/pearl", "name": "Pearl", "position": [0, 0])" +
           (set.empty() ? "" : R"(, "set": )" + set) + R"( } ] })";
}

class PearlTest : public ::testing::Test {
  protected:
    void Open(float playerX, const std::string& set = "") {
        ASSERT_TRUE(game.LoadSceneText(LakeScene(playerX, set)));
        player = &game.Find("Player");
        control = player->GetComponent<Player_Controller>();
        pearl = game.Find("Pearl").GetComponent<Player_Pearl>();
        ASSERT_TRUE(control && pearl);
        game.StepFrames(1);
        button = pearl->_Button.get();
        water = pearl->_Water.get();
        ASSERT_TRUE(button && water) << "the water around the targets is found";
        // Floating still at the surface, under the child's control.
        ASSERT_TRUE(game.StepUntil([&] { return control->_IdleState == IdleState::SwimIdle; }, 3));
        game.StepSeconds(1.5f);
    }
    SceneObject* LoadUnder(SceneObject& target) const { return target.FindChild("player_pearl_load(Clone)"); }
    SceneObject* AnyLoad() const {
        SceneObject* l = LoadUnder(*pearl->_LoadLeft);
        return l ? l : LoadUnder(*pearl->_LoadRight);
    }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    Vector3 At() const { return player->transform().position(); }
    RigidBody2D& Body() const { return *control->Rigidbody(); }
    const std::string& ShellState() const { return pearl->_PearlAni->currentStateName(); }
    static bool ColliderOn(SceneObject& o) {
        auto* c = o.GetComponent<Collider2D>();
        return c && c->enabled();
    }
    static bool Heard(const std::string& clip) {
        if (AudioModule* a = AudioModule::Find())
            for (const StartedClip& c : a->mixer().StartedSince(0))
                if (c.name == clip) return true;
        return false;
    }
    void Tap(SceneObject& o) {
        InputModule* input = InputModule::Find();
        ASSERT_TRUE(input);
        const Vector3 at = o.transform().position();
        ASSERT_TRUE(input->InjectTouchDownAt(0, at));
        game.StepFrames(1);
        ASSERT_TRUE(input->InjectTouchUpAt(0, at));
        game.StepFrames(1);
    }
    // Everything the dive switched is as the water and the child had it.
    void ExpectWaterAndControlBack() {
        EXPECT_TRUE(InControl());
        EXPECT_EQ(control->_State, State::Stop);
        EXPECT_TRUE(water->_UsePhysics);
        EXPECT_EQ(water->_Type, Water::Type::Interaction);
        EXPECT_FALSE(Body().isKinematic());
        EXPECT_TRUE(pearl->m_FloatingObject->_FixRotation);
        EXPECT_TRUE(player->activeSelf());
        EXPECT_TRUE(control->figureShown());
        EXPECT_TRUE(ColliderOn(*button)) << "the hint shows again";
        EXPECT_TRUE(pearl->m_CameraFollow->_IsFollow);
    }

    HeadlessGame game;
    SceneObject* player = nullptr;
    Player_Controller* control = nullptr;
    Player_Pearl* pearl = nullptr;
    SceneObject* button = nullptr;
    Water* water = nullptr;
};

struct From {
    const char* name;
    float playerX;
    bool toLeft;  // dives to _LoadLeft (the farther one; a tie too)
};

class PearlDive : public PearlTest, public ::testing::WithParamInterface<From> {};

// The whole dive from where the dinosaur floats: to the target beyond the shell, head first with the
// water's modes switched, exactly onto it; the load object there hugging the pearl while the shell
// opens; then shown at that side's end point facing back, the camera following, and floating up.
TEST_P(PearlDive, DivesBesideTheShellAndComesUpAtThatSidesEnd) {
    const From& f = GetParam();
    Open(f.playerX);
    EXPECT_TRUE(ColliderOn(*button)) << "shown from the start, with no start area";
    EXPECT_EQ(ShellState(), "Empty");
    SceneObject& target = f.toLeft ? *pearl->_LoadLeft : *pearl->_LoadRight;
    const Transform& end = f.toLeft ? *pearl->_LeftEnd : *pearl->_RightEnd;

    Tap(*button);
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    EXPECT_EQ(control->_State, State::Dive);
    EXPECT_TRUE(Heard("touch_blinking"));
    EXPECT_FALSE(ColliderOn(*button)) << "hidden for the dive";
    EXPECT_TRUE(Body().isKinematic());
    EXPECT_FALSE(water->_UsePhysics);
    EXPECT_EQ(control->m_PlayerSp->sortingOrder, Player_Pearl::kDiveLayer);
    EXPECT_EQ(pearl->m_Left, f.toLeft);
    EXPECT_EQ(pearl->m_Right, !f.toLeft);
    EXPECT_EQ(pearl->m_Target.get(), &target.transform());

    game.StepSeconds(Player_Pearl::kHideSeconds + 0.05f);
    EXPECT_EQ(control->_State, State::None);
    EXPECT_TRUE(control->_isDive);
    EXPECT_EQ(water->_Type, Water::Type::Animation);
    EXPECT_FALSE(pearl->m_FloatingObject->_FixRotation);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, f.toLeft ? -1 : 1) << "toward the target";

    ASSERT_TRUE(game.StepUntil([&] { return pearl->m_Dive; }, 1));
    ASSERT_TRUE(game.StepUntil([&] { return !pearl->m_Dive; }, 4));
    game.StepFrames(1);
    EXPECT_LT(Vector3::Distance(At(), target.transform().position()), 0.01f) << "exactly on the target";
    EXPECT_FLOAT_EQ(player->transform().localScale().x, -1);

    ASSERT_TRUE(game.StepUntil([&] { return AnyLoad() != nullptr; }, 1));
    SceneObject* load = LoadUnder(target);
    ASSERT_TRUE(load) << "under the chosen target";
    EXPECT_EQ(pearl->_LoadPlayerPearl.get(), load);
    EXPECT_EQ(load->GetComponent<Animator>()->currentStateName(), "Player_Pearl");
    EXPECT_EQ(ShellState(), "Pearl");
    EXPECT_FALSE(player->activeSelf());
    EXPECT_EQ(control->_State, State::Stop);

    // The camera glides to the end point, inside its bounds (the end lies below the lowest view).
    ASSERT_TRUE(
        game.StepUntil([&] { return !pearl->m_CameraFollow->_IsFollow; }, Player_Pearl::kHugSeconds + 0.2f));
    EXPECT_FLOAT_EQ(pearl->X, end.position().x);
    EXPECT_FLOAT_EQ(pearl->Y, -1.6f) << "held at the camera's lowest";

    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 1));
    ExpectWaterAndControlBack();
    EXPECT_FALSE(AnyLoad()) << "released";
    EXPECT_EQ(ShellState(), "Empty");
    EXPECT_NEAR(At().x, end.position().x, 0.05f);
    EXPECT_NEAR(At().y, end.position().y, 0.05f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, f.toLeft ? 1 : -1) << "facing back at the shell";
    EXPECT_FALSE(pearl->m_Left || pearl->m_Right);
    EXPECT_TRUE(control->_isDive);
    const Vector3 cam = pearl->m_CameraFollow->transform().position();
    EXPECT_NEAR(cam.x, pearl->X, 0.05f);
    EXPECT_NEAR(cam.y, pearl->Y, 0.05f);

    ASSERT_TRUE(
        game.StepUntil([] { return Heard("water-splash_out"); }, Player_Pearl::kSettleSeconds + 0.1f));
    EXPECT_FALSE(control->_isDive);
    EXPECT_EQ(control->m_PlayerSp->sortingOrder, Player_Controller::kLandedLayer);
    EXPECT_TRUE(Heard("diving_loop"));
    ASSERT_TRUE(game.StepUntil([&] { return At().y > -0.9f; }, 6)) << "floated up";
}

INSTANTIATE_TEST_SUITE_P(FromWhereItFloats, PearlDive,
                         ::testing::Values(From{"NearerLeftDivesRight", -3, false},
                                           From{"NearerRightDivesLeft", 3.5f, true},
                                           From{"EvenDivesLeft", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Refused {
    const char* name;
    void (*make)(Player_Controller&, SceneObject& player);
};

class PearlRefused : public PearlTest, public ::testing::WithParamInterface<Refused> {};

// A tap dives only a dinosaur that swims in the lake under the child's control, standing or
// walking: on land, asleep behind a double, carried off by another play or held, it does nothing and
// makes no tap sound.
TEST_P(PearlRefused, ATapIsRefusedUnlessItSwimsFree) {
    Open(-3);
    GetParam().make(*control, *player);
    game.StepFrames(2);
    ASSERT_EQ(control->_CanControl, true);
    Tap(*button);
    EXPECT_NE(control->_State, State::Dive);
    EXPECT_FALSE(pearl->m_Left || pearl->m_Right);
    EXPECT_FALSE(Heard("touch_blinking"));
    EXPECT_TRUE(ColliderOn(*button)) << "still shown";
}

// Each puts the dinosaur out of reach of a tap.
void OnLand(Player_Controller& c, SceneObject& p) {
    p.transform().setPosition({14, 0.67, 0});
    c._IdleState = IdleState::LandIdle;
}
void Asleep(Player_Controller& c, SceneObject&) {
    c.ShowFigure(false);
}
void MidRide(Player_Controller& c, SceneObject&) {
    c._ControlMode = ControlMode::SystemControl;
}
void Held(Player_Controller& c, SceneObject&) {
    c._State = State::Drag;
}

INSTANTIATE_TEST_SUITE_P(Cases, PearlRefused,
                         ::testing::Values(Refused{"OnLand", OnLand}, Refused{"Asleep", Asleep},
                                           Refused{"MidRide", MidRide}, Refused{"Held", Held}),
                         [](const auto& info) { return std::string(info.param.name); });

// A drop onto the hint dives at once, without the tap's sound; let go over it from above, the
// dinosaur dives in through the surface and stays a diver there (the water's entry would make it a
// swimmer that fell in, with the water's buoyancy on).
TEST_F(PearlTest, ADropDivesAtOnceAndStaysADiverThroughTheSurface) {
    Open(-3);
    player->transform().setPosition(button->transform().position() + Vector3{0, 0.8f, 0});
    Body().setVelocity({0, 0});
    control->_State = State::DragEnd;
    ASSERT_TRUE(game.StepUntil([&] { return control->_ControlMode == ControlMode::SystemControl; }, 0.5f));
    EXPECT_EQ(control->_State, State::Dive) << "at once, not a second later";
    EXPECT_FALSE(Heard("touch_blinking"));

    ASSERT_TRUE(game.StepUntil([&] { return pearl->m_Dive && At().y < -1.5f; }, 2)) << "under the surface";
    EXPECT_EQ(control->_State, State::None);
    EXPECT_FALSE(water->_UsePhysics);
    EXPECT_EQ(water->_Type, Water::Type::Animation);
    EXPECT_EQ(control->m_PlayerSp->sortingOrder, Player_Pearl::kDiveLayer);
    ASSERT_TRUE(game.StepUntil([&] { return AnyLoad() != nullptr; }, 3));
}

// The load object's template never comes (bundles, none here): the child has the dinosaur back where
// it stopped, and the water's modes and buoyancy are back; the hint shows for the next dive.
TEST_F(PearlTest, MissingTemplateGivesControlAndTheWaterBack) {
    App* app = App::MgrConfig();
    ASSERT_TRUE(app);
    Open(-3);
    Tap(*button);
    ASSERT_TRUE(game.StepUntil([&] { return pearl->m_Dive; }, 1));
    ASSERT_TRUE(game.StepUntil([&] { return !pearl->m_Dive; }, 4)) << "at the target";
    app->_AssetType = AssetType::Bundle;
    const bool back = game.StepUntil([&] { return InControl(); }, InteractionEvent::kLoadPatience + 2);
    app->_AssetType = AssetType::Resource;
    ASSERT_TRUE(back);
    ExpectWaterAndControlBack();
    EXPECT_FALSE(control->_isDive);
    EXPECT_EQ(control->m_PlayerSp->sortingOrder, Player_Controller::kLandedLayer);
    EXPECT_EQ(ShellState(), "Empty");
    const float y = At().y;
    game.StepSeconds(1.5f);
    EXPECT_GT(At().y, y + 0.3f) << "floats up";
}

// A target straight below the dinosaur: the dive's angle is 0 and it tips a quarter turn, head down.
TEST_F(PearlTest, ATargetStraightBelowTipsItAQuarterTurn) {
    Open(1.4f);
    // Both right under it, wherever it floats: the deeper one is the farther.
    const float x = At().x;
    pearl->_LoadLeft->transform().setPosition({x, -4.0f, 0});
    pearl->_LoadRight->transform().setPosition({x, -2.0f, 0});
    Tap(*button);
    ASSERT_EQ(pearl->m_Target.get(), &pearl->_LoadLeft->transform()) << "the farther one";
    ASSERT_TRUE(game.StepUntil([&] { return pearl->m_Dive; }, 1));
    game.StepSeconds(0.25f);  // the tilt's 0.2 s
    EXPECT_NEAR(player->transform().localEulerAngles().z, 90, 1);
    EXPECT_NEAR(At().x, x, 0.01f) << "straight down";
}

// The room as the level places it: both targets and end points under water at the dinosaur's plane,
// each end point on its target's side of the shell and above it.
TEST_F(PearlTest, TheRoomsTargetsLieUnderWaterEitherSideOfTheShell) {
    Open(-3);
    const float shellX = pearl->_PearlAni->transform().position().x;
    for (const bool left : {true, false}) {
        const Vector3 t = (left ? pearl->_LoadLeft : pearl->_LoadRight)->transform().position();
        const Vector3 e = (left ? pearl->_LeftEnd : pearl->_RightEnd)->position();
        SCOPED_TRACE(left);
        EXPECT_FLOAT_EQ(t.z, At().z);
        EXPECT_EQ(t.x < shellX, left);
        EXPECT_EQ(e.x < shellX, left);
        EXPECT_GT(e.y, t.y);
        EXPECT_GT(t.y, -4.7f + 0.6f) << "clear of the bed";
        EXPECT_LT(e.y, -1.0f) << "under water";
    }
}

// A room placed away from any water: one error naming what the dive needs and where it looked, and
// a tap on the hint starts nothing.
TEST_F(PearlTest, AwayFromAnyWaterItSaysSoOnceAndStaysIdle) {
    std::vector<std::string> errors;
    const int listener = Log::AddListener([&](const LogEntry& e) {
        if (e.level == LogLevel::Error) errors.push_back(e.message);
    });
    std::string scene = LakeScene(-3);
    const std::string lakeAt = R"("name": "Lake", "tag": "Water", "layer": "Water", "position": [0, -2.45])";
    ASSERT_NE(scene.find(lakeAt), std::string::npos);
    scene.replace(scene.find(lakeAt), lakeAt.size(),
                  R"("name": "Lake", "tag": "Water", "layer": "Water", "position": [60, -2.45])");
    ASSERT_TRUE(game.LoadSceneText(scene));
    game.StepFrames(1);
    Log::RemoveListener(listener);
    pearl = game.Find("Pearl").GetComponent<Player_Pearl>();
    control = game.Find("Player").GetComponent<Player_Controller>();
    ASSERT_TRUE(pearl && control);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Player_Pearl needs a Water around _LoadLeft"), std::string::npos) << errors[0];
    EXPECT_FALSE(pearl->_Water);
    Tap(*pearl->_Button);
    game.StepSeconds(0.5f);
    EXPECT_NE(control->_State, State::Dive);
}

}  // namespace
}  // namespace dino::test
