#include "interactions/group3/Player_EnterCave.h"

#include <gtest/gtest.h>

#include <string>

#include "core/App.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/audio/AudioModule.h"
#include "platform/object/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "water/FloatingObject.h"
#include "water/Water.h"

namespace dino::test {
namespace {

// A lake 4.5 deep (surface y -0.2, bed -4.7) from x 0 to 20 as on the SkyIsland west of its wall,
// land west of it (its top at y 0), the level's dinosaur floating in the lake at x 3, and the cave
// room with its origin at x -3 (its mouth at x -0.2, y -3.0 in the wall; its exit at x -2.6, y 1.2 on
// the land). The camera goes down to -1.6 as the level's does. `set` changes objects in the room.
std::string CaveScene(const std::string& set = "") {
    return R"({ "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [3, 1.4, -10],
      "components": [ { "type": "Camera", "orthographicSize": 4 }, { "type": "UICamera", "eventReceiverMask": -17 },
                      { "type": "CameraFollow", "_Target": "#player", "_YOffset": 0.73,
                        "_MinXAndY": [-20, -1.6], "_MaxXAndY": [20, 6] } ] },
    { "name": "Land", "tag": "Floor", "position": [-5, -3], "components": [ { "type": "BoxCollider2D", "size": [10, 6] } ] },
    { "name": "Wall", "position": [0.25, -2.35], "components": [ { "type": "BoxCollider2D", "size": [0.5, 4.7] } ] },
    { "name": "Bed", "position": [10, -4.9], "components": [ { "type": "BoxCollider2D", "size": [20, 0.4] } ] },
    { "name": "Lake", "tag": "Water", "layer": "Water", "position": [10, -2.45],
      "components": [ { "type": "MeshRenderer", "sortingOrder": 55 },
                      { "type": "PolygonCollider2D", "isTrigger": true, "enabled": false },
                      { "type": "Water", "_Size": [20, 4.5], "_EdgeCount": 60, "_Drag": 2.5, "_AngularDrag": 0.5 } ] },
    { "template": "Prefabs/Player", "id": "player", "name": "Player", "position": [3, -0.5] },
    { "template": "Prefabs/SkyIsland/cave", "name": "Cave", "position": [-3, 0])" +
           (set.empty() ? "" : R"(, "set": )" + set) + R"( } ] })";
}

class CaveTest : public ::testing::Test {
  protected:
    void Open(const std::string& set = "") {
        ASSERT_TRUE(game.LoadSceneText(CaveScene(set)));
        player = &game.Find("Player");
        control = player->GetComponent<Player_Controller>();
        cave = game.Find("Cave").GetComponent<Player_EnterCave>();
        ASSERT_TRUE(control && cave);
        game.StepFrames(1);
        button = cave->_Button.get();
        water = cave->_Water.get();
        ASSERT_TRUE(button && water) << "the water around the first target is found";
        // Floating still at the surface, under the child's control.
        ASSERT_TRUE(game.StepUntil([&] { return control->_IdleState == IdleState::SwimIdle; }, 3));
        game.StepSeconds(1.5f);
    }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    Vector3 At() const { return player->transform().position(); }
    RigidBody2D& Body() const { return *control->Rigidbody(); }
    float DistanceTo(const Transform& t) const { return Vector3::Distance(At(), t.position()); }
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
    // The sorting orders of the body, the head and both legs.
    void ExpectOrders(int body) {
        EXPECT_EQ(control->m_PlayerSp->sortingOrder, body);
        EXPECT_EQ(control->_HeadSp->sortingOrder, body + 1);
        EXPECT_EQ(control->_FrontLegSp->sortingOrder, body + 1);
        EXPECT_EQ(control->_HindLegSp->sortingOrder, body - 1);
    }
    // What the dive switched is as the water and the child had it, the dinosaur in front of the
    // grass with no floating pose.
    void ExpectWaterAndControlBack() {
        EXPECT_TRUE(InControl());
        EXPECT_EQ(control->_State, State::Stop);
        EXPECT_TRUE(water->_UsePhysics);
        EXPECT_EQ(water->_Type, Water::Type::Interaction);
        EXPECT_FALSE(Body().isKinematic());
        EXPECT_TRUE(cave->m_FloatingObject->_FixRotation);
        EXPECT_TRUE(player->activeSelf());
        EXPECT_TRUE(control->figureShown());
        EXPECT_TRUE(ColliderOn(*button)) << "the hint shows again";
        EXPECT_TRUE(cave->m_CameraFollow->_IsFollow);
        EXPECT_FALSE(control->_isDive) << "a later swim would show the dive pose";
        ExpectOrders(Player_Controller::kLandedLayer);
    }

    HeadlessGame game;
    SceneObject* player = nullptr;
    Player_Controller* control = nullptr;
    Player_EnterCave* cave = nullptr;
    SceneObject* button = nullptr;
    Water* water = nullptr;
};

class CaveStart : public CaveTest, public ::testing::WithParamInterface<bool> {};

// The whole dive, by a tap or by a drop onto the hint: down to the first target, righted there and
// facing the mouth; on into the mouth behind the rock; the camera to the exit; out onto the land,
// falling; and 1.2 s later the child has it back on land, in front of the grass, no diver any more.
TEST_P(CaveStart, DivesIntoTheCaveAndComesOutOnLand) {
    const bool tap = GetParam();
    Open();
    EXPECT_TRUE(ColliderOn(*button)) << "shown from the start, with no start area";
    if (tap) {
        Tap(*button);
        EXPECT_TRUE(Heard("touch_blinking"));
    } else {
        player->transform().setPosition(button->transform().position() + Vector3{0, 0.8f, 0});
        Body().setVelocity({0, 0});
        control->_State = State::DragEnd;
        ASSERT_TRUE(game.StepUntil([&] { return !InControl(); }, 0.5f));
        EXPECT_FALSE(Heard("touch_blinking"));
    }
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    EXPECT_EQ(control->_State, State::Dive);
    EXPECT_FALSE(ColliderOn(*button)) << "hidden for the dive";
    EXPECT_TRUE(Body().isKinematic());
    EXPECT_FALSE(water->_UsePhysics);
    EXPECT_TRUE(control->_isDive);
    ExpectOrders(Player_EnterCave::kDiveLayer);
    EXPECT_EQ(cave->m_Target.get(), cave->_StartTr.get());

    game.StepSeconds(Player_EnterCave::kHideSeconds + 0.05f);
    EXPECT_EQ(control->_State, State::None);
    EXPECT_EQ(water->_Type, Water::Type::Animation);
    EXPECT_FALSE(cave->m_FloatingObject->_FixRotation);

    // The first leg: exactly onto the start point, facing left, toward the mouth.
    ASSERT_TRUE(game.StepUntil([&] { return cave->m_Dive; }, 1));
    ASSERT_TRUE(game.StepUntil([&] { return !cave->m_Dive; }, 4));
    EXPECT_LT(DistanceTo(*cave->_StartTr), 0.01f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, -1);
    ExpectOrders(Player_EnterCave::kDiveLayer);
    EXPECT_EQ(control->_State, State::None);
    game.StepSeconds(Player_EnterCave::kAgainDelay + 0.03f);
    EXPECT_EQ(cave->m_Target.get(), cave->_EnterTr.get()) << "the second leg";
    EXPECT_FALSE(Heard("bubbles_underwater"));
    ASSERT_TRUE(
        game.StepUntil([] { return Heard("bubbles_underwater"); }, Player_EnterCave::kBubblesDelay + 0.1f));

    // The second leg: into the mouth, behind the rock cover.
    ASSERT_TRUE(game.StepUntil([&] { return cave->m_Dive; }, 1));
    ASSERT_TRUE(game.StepUntil([&] { return !cave->m_Dive; }, 4));
    EXPECT_LT(DistanceTo(*cave->_EnterTr), 0.01f);
    ExpectOrders(Player_EnterCave::kCaveLayer);
    EXPECT_TRUE(Body().isKinematic());
    EXPECT_TRUE(cave->m_CameraFollow->_IsFollow) << "not before 0.2 s";
    ASSERT_TRUE(game.StepUntil([&] { return !cave->m_CameraFollow->_IsFollow; },
                               Player_EnterCave::kGlideDelay + 0.1f));

    // Out of the exit: shown there at once, dynamic and falling as after a drop.
    const Vector3 exit = cave->_FallTr->position();
    ASSERT_TRUE(game.StepUntil([&] { return control->_State == State::DragEnd; },
                               Player_EnterCave::kGlideSeconds + 0.1f));
    EXPECT_LT(DistanceTo(*cave->_FallTr), 0.2f);
    EXPECT_FALSE(Body().isKinematic());
    EXPECT_TRUE(cave->m_CameraFollow->_IsFollow);
    const Vector3 cam = cave->m_CameraFollow->transform().position();
    EXPECT_NEAR(cam.x, exit.x, 0.05f) << "the glide ended where the follow takes over";
    EXPECT_NEAR(cam.y, exit.y + cave->m_CameraFollow->_YOffset, 0.1f);
    EXPECT_TRUE(Heard("swipe-collect"));
    ExpectOrders(Player_Controller::kLandedLayer);
    EXPECT_FALSE(control->_isDive);
    EXPECT_FALSE(InControl()) << "not before 1.2 s";

    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, Player_EnterCave::kControlDelay + 0.1f));
    ExpectWaterAndControlBack();
    EXPECT_EQ(control->_IdleState, IdleState::LandIdle);
    EXPECT_EQ(control->_PlayerAudio(), PlayerAudio::None);
    EXPECT_LT(At().y, exit.y - 0.3f) << "fell onto the land";
    EXPECT_LT(At().x, 0.0f) << "west of the lake";
}

INSTANTIATE_TEST_SUITE_P(TapOrDrop, CaveStart, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Tap" : "Drop"; });

// On land (neither swim state) a tap on the hint does nothing and makes no sound.
TEST_F(CaveTest, ATapOnLandIsRefused) {
    Open();
    player->transform().setPosition({-5, 0.67, 0});
    game.StepSeconds(1);
    ASSERT_EQ(control->_IdleState, IdleState::LandIdle);
    ASSERT_TRUE(InControl());
    Tap(*button);
    EXPECT_NE(control->_State, State::Dive);
    EXPECT_FALSE(Heard("touch_blinking"));
    EXPECT_TRUE(ColliderOn(*button)) << "still shown";
}

// After the cave, the next swim is an ordinary one: dropped into the lake again, the dinosaur
// floats in front of the water without the dive pose.
TEST_F(CaveTest, ALaterSwimIsAnOrdinaryOne) {
    Open();
    Tap(*button);
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 8));
    player->transform().setPosition({6, 1.5f, 0});
    Body().setVelocity({0, 0});
    control->_State = State::DragEnd;
    ASSERT_TRUE(game.StepUntil([&] { return control->_IdleState == IdleState::SwimIdle; }, 3));
    game.StepSeconds(1);
    EXPECT_FALSE(control->_isDive);
    ExpectOrders(Player_Controller::kLandedLayer);
}

// The mouth never reached (set off the dinosaur's plane): the dive gives up after the first leg;
// the child has the dinosaur back where it stopped, in front of the water, no diver, the water's
// modes back and the hint shown again.
TEST_F(CaveTest, AMouthOffThePlaneGivesControlBack) {
    Open(R"({ "EnterPos": { "position": [2.8, -3.0, 1] } })");
    Tap(*button);
    ASSERT_TRUE(game.StepUntil([&] { return cave->m_Target.get() == cave->_EnterTr.get(); }, 5));
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 3));
    ExpectWaterAndControlBack();
    EXPECT_EQ(player->transform().localEulerAngles().z, 0) << "upright";
    EXPECT_GT(At().x, -0.2f) << "at the wall, where the dive stopped";
}

// The room as the level places it: the two targets under water at the dinosaur's plane, the mouth
// in the wall's face west of the first target, covered by the rock drawn over the dinosaur; the exit
// over the land.
TEST_F(CaveTest, TheRoomsPointsLieWhereTheDiveNeedsThem) {
    Open();
    const Vector3 start = cave->_StartTr->position(), enter = cave->_EnterTr->position();
    const Vector3 exit = cave->_FallTr->position();
    EXPECT_FLOAT_EQ(start.z, At().z);
    EXPECT_FLOAT_EQ(enter.z, At().z);
    EXPECT_LT(start.y, -0.2f - 0.8f) << "under the surface";
    EXPECT_GT(enter.y, -4.7f + 0.7f) << "clear of the bed";
    EXPECT_LT(enter.x, start.x);
    EXPECT_NEAR(enter.x, 0.0f, 0.5f) << "at the wall's face";
    EXPECT_LT(exit.x, 0.0f);
    EXPECT_GT(exit.y, 0.67f) << "over the ground";
    SceneObject* mouth = game.Find("Cave").FindChild("Mouth");
    ASSERT_TRUE(mouth);
    auto* rock = mouth->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(rock);
    EXPECT_GT(rock->sortingOrder, Player_EnterCave::kCaveLayer + 1) << "in front of the dinosaur's parts";
    EXPECT_LT(rock->sortingOrder, 55) << "behind the water";
    const Rect r = rock->bounds();
    EXPECT_TRUE(r.Contains({enter.x - 1.0f, enter.y}) && r.Contains({enter.x + 1.0f, enter.y}))
        << "covers the dinosaur from head to tail";
}

}  // namespace
}  // namespace dino::test
