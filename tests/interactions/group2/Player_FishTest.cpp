#include "interactions/group2/Player_Fish.h"

#include <gtest/gtest.h>

#include <string>

#include "core/App.h"
#include "interactions/group2/YellowFishEvent.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioModule.h"
#include "platform/object/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "water/FloatingObject.h"
#include "water/Water.h"

namespace dino::test {
namespace {

// A sea 3 deep with its surface at y -0.2 (as on the Mountain), the level's dinosaur floating in it
// and the fish room with its origin at x 0 (the dive's target at 1.5, -1.9). `set` changes objects
// inside the room.
std::string SeaScene(float playerX, const std::string& set = "") {
    return R"({ "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 1.4, -10],
      "components": [ { "type": "Camera", "orthographicSize": 4 }, { "type": "UICamera", "eventReceiverMask": -17 },
                      { "type": "CameraFollow", "_Target": "#player", "_MinXAndY": [-20, 1.4], "_MaxXAndY": [20, 6] } ] },
    { "name": "Bed", "position": [0, -3.7], "components": [ { "type": "BoxCollider2D", "size": [40, 1] } ] },
    { "name": "Sea", "tag": "Water", "layer": "Water", "position": [0, -1.7],
      "components": [ { "type": "MeshRenderer", "sortingOrder": 55 },
                      { "type": "PolygonCollider2D", "isTrigger": true, "enabled": false },
                      { "type": "Water", "_Size": [30, 3], "_EdgeCount": 60, "_Drag": 2.5, "_AngularDrag": 0.5 } ] },
    { "template": "Prefabs/Player", "id": "player", "name": "Player", "position": [)" +
           std::to_string(playerX) + R"(, -0.5] },
    { "template": "Prefabs/Mountain/fish", "name": "Fish", "position": [0, 0])" +
           (set.empty() ? "" : R"(, "set": )" + set) + R"( } ] })";
}

class FishTest : public ::testing::Test {
  protected:
    void Open(float playerX, const std::string& set = "") {
        ASSERT_TRUE(game.LoadSceneText(SeaScene(playerX, set)));
        player = &game.Find("Player");
        control = player->GetComponent<Player_Controller>();
        room = &game.Find("Fish");
        fish = room->GetComponent<Player_Fish>();
        ASSERT_TRUE(control && fish);
        game.StepFrames(1);
        button = fish->_Button.get();
        water = fish->_Water.get();
        ASSERT_TRUE(button && water) << "the water around the target is found";
        // Floating still at the surface, under the child's control.
        ASSERT_TRUE(game.StepUntil([&] { return control->_IdleState == IdleState::SwimIdle; }, 3));
        game.StepSeconds(1.5f);
    }
    SceneObject* Load() const { return fish->_TargetTr->gameObject().FindChild("bitface_load(Clone)"); }
    int FishOut(int spawner) const {
        int n = 0;
        for (const auto& child : fish->_YellowFishEvents.at(spawner)->gameObject().children())
            if (child->name() == "yellowfish_load(Clone)") ++n;
        return n;
    }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    Vector3 At() const { return player->transform().position(); }
    RigidBody2D& Body() const { return *control->Rigidbody(); }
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
        EXPECT_TRUE(Body().simulated());
        EXPECT_TRUE(fish->m_FloatingObject->_FixRotation);
        EXPECT_TRUE(player->activeSelf());
        EXPECT_TRUE(ColliderOn(*button)) << "the hint shows again";
    }

    HeadlessGame game;
    SceneObject* player = nullptr;
    Player_Controller* control = nullptr;
    SceneObject* room = nullptr;
    Player_Fish* fish = nullptr;
    SceneObject* button = nullptr;
    Water* water = nullptr;
};

struct From {
    const char* name;
    float playerX;
    float facing;  // toward the target at x 1.5, for the first dive
};

class FishDive : public FishTest, public ::testing::WithParamInterface<From> {};

// The whole dive from where the dinosaur floats on either side of the target: the hint shown from
// the start, the head-first dive with the water's modes switched, every spawner's one fish at the
// moment it arrives, the bite's load object in its stead, and floating up again afterwards with the
// hint back. Then a second dive from where the first left it.
TEST_P(FishDive, DivesToTheFishAndFloatsUpAgain) {
    const From& f = GetParam();
    Open(f.playerX);
    EXPECT_TRUE(ColliderOn(*button)) << "shown from the start, with no start area";
    const float floatY = At().y;

    for (int dive = 0; dive < 2; ++dive) {
        SCOPED_TRACE(dive);
        const bool targetRight = fish->_TargetTr->position().x > At().x;
        if (dive == 0) EXPECT_EQ(targetRight, f.facing > 0);
        Tap(*button);
        EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
        EXPECT_EQ(control->_State, State::Dive);
        EXPECT_FALSE(ColliderOn(*button)) << "hidden for the dive";
        EXPECT_TRUE(Body().isKinematic());
        EXPECT_FALSE(water->_UsePhysics);

        game.StepSeconds(Player_Fish::kHideSeconds + 0.05f);
        EXPECT_TRUE(control->_isDive);
        EXPECT_EQ(water->_Type, Water::Type::Animation);
        EXPECT_FLOAT_EQ(player->transform().localScale().x, targetRight ? 1 : -1) << "toward the target";
        EXPECT_EQ(FishOut(0), 0);

        // The fish come out the moment it reaches the target, one from each spawner.
        ASSERT_TRUE(game.StepUntil([&] { return FishOut(0) > 0; }, 4));
        EXPECT_LT(Vector3::Distance(At(), fish->_TargetTr->position()), fish->m_MinDis + 0.11f);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(FishOut(i), 1) << "spawner " << i;
        EXPECT_FALSE(Body().simulated());

        ASSERT_TRUE(game.StepUntil([&] { return Load() != nullptr; }, 1));
        EXPECT_FALSE(player->activeSelf());
        EXPECT_EQ(Load()->GetComponent<Animator>()->currentStateName(), "Player_BitFace");
        EXPECT_FLOAT_EQ(Load()->transform().localScale().x, fish->m_isLeft ? -1 : 1);
        EXPECT_EQ(fish->m_isLeft, targetRight);
        EXPECT_TRUE(game.StepUntil([] { return Heard("pain_ohch_1") || Heard("pain_ohch_2"); }, 1))
            << "the ouch";

        ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 3));
        ExpectWaterAndControlBack();
        EXPECT_FALSE(Load()) << "released";
        const Vector3 shown = At();
        EXPECT_NEAR(shown.y, fish->_TargetTr->position().y, 0.3f) << "shown at the target's depth";
        EXPECT_NEAR(player->transform().localEulerAngles().z, 0, 0.5f) << "upright";

        game.StepSeconds(Player_Fish::kSettleSeconds + 0.1f);
        EXPECT_FALSE(control->_isDive);
        EXPECT_TRUE(Heard("water-splash_out"));
        ASSERT_TRUE(game.StepUntil([&] { return At().y > floatY - 0.3f; }, 5)) << "floated up";
        EXPECT_EQ(FishOut(0), 0) << "the fish swam home";
    }
}

INSTANTIATE_TEST_SUITE_P(EitherSide, FishDive,
                         ::testing::Values(From{"FromTheWest", -2.5f, 1}, From{"FromTheEast", 4.5f, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A drop onto the hint dives at once, without the tap's sound; taps on the hint while the child has
// no dinosaur to see (hidden behind a double, as the basking start keeps it) or while it is held do
// nothing.
TEST_F(FishTest, ADropDivesAtOnceAndTapsNeedASeenFreeDinosaur) {
    Open(-1.2f);
    control->ShowFigure(false);
    Tap(*button);
    EXPECT_TRUE(InControl()) << "hidden: refused";
    control->ShowFigure(true);
    control->_State = State::Drag;
    Tap(*button);
    EXPECT_EQ(control->_State, State::Drag) << "held: refused";
    EXPECT_TRUE(ColliderOn(*button));

    player->transform().setPosition(button->transform().position());  // let go over the hint
    control->_State = State::DragEnd;
    game.StepFrames(2);
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    EXPECT_EQ(control->_State, State::Dive) << "at once, not a second later";
    EXPECT_FALSE(Heard("touch_blinking"));
}

// The bite's template never comes (bundles, none here): the child has the dinosaur back where it
// stopped, and the water floats it again; the hint shows for the next dive.
TEST_F(FishTest, MissingTemplateGivesControlAndTheWaterBack) {
    App* app = App::MgrConfig();
    ASSERT_TRUE(app);
    Open(-2.5f);
    Tap(*button);
    ASSERT_TRUE(game.StepUntil([&] { return !Body().simulated(); }, 4)) << "at the target";
    app->_AssetType = AssetType::Bundle;
    const bool back = game.StepUntil([&] { return InControl(); }, InteractionEvent::kLoadPatience + 2);
    app->_AssetType = AssetType::Resource;
    ASSERT_TRUE(back);
    ExpectWaterAndControlBack();
    EXPECT_FALSE(control->_isDive);
    EXPECT_EQ(control->m_PlayerSp->sortingOrder, Player_Controller::kLandedLayer);
    const float y = At().y;
    game.StepSeconds(1.5f);
    EXPECT_GT(At().y, y + 0.3f) << "floats up";
}

// A target off the dinosaur's plane (z 0.5) is never reached in x and y: the dive gives up as soon as
// it is above or below it, with everything back and no fish made.
TEST_F(FishTest, ATargetOffThePlaneEndsTheDive) {
    Open(-2.5f, R"({ "Target": { "position": [1.5, -1.9, 0.5] } })");
    Tap(*button);
    // About 0.9 s of diving to come over it, after the 0.45 s of tipping head first.
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 1.8f)) << "given up at once, not when stuck";
    ExpectWaterAndControlBack();
    EXPECT_FALSE(fish->m_Dive);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(FishOut(i), 0);
    EXPECT_FALSE(Load());
    EXPECT_NEAR(player->transform().localEulerAngles().z, 0, 0.5f) << "upright again";
}

// The room as the level places it: the dive's target lies in the sea, on the dinosaur's plane, and
// every spawner's fish stays inside the room's stretch of the sea (x 104 .. 113 on the Mountain).
TEST_F(FishTest, TheRoomsTargetAndFishAreReachable) {
    Open(-2.5f);
    const Vector3 target = fish->_TargetTr->position();
    EXPECT_FLOAT_EQ(target.z, At().z) << "on the dinosaur's plane";
    EXPECT_LT(target.y, -1.0f) << "under water";
    EXPECT_GT(target.y, -2.6f) << "in the camera's view";
    ASSERT_EQ(fish->_YellowFishEvents.size(), 5u);
    for (const Ref<YellowFishEvent>& f : fish->_YellowFishEvents) {
        ASSERT_TRUE(f && f->_BornTr && f->_TargetTr);
        for (const Transform* t : {f->_BornTr.get(), f->_TargetTr.get()}) {
            EXPECT_GE(t->position().x, -4.0f) << t->gameObject().path();
            EXPECT_LE(t->position().x, 5.0f) << t->gameObject().path();
            EXPECT_LT(t->position().y, -0.5f) << t->gameObject().path();
        }
    }
}

}  // namespace
}  // namespace dino::test
