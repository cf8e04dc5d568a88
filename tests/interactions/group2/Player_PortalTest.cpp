#include "interactions/group2/Player_Portal.h"

#include <gtest/gtest.h>

#include <string>

#include "interactions/pattern/InteractionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioModule.h"
#include "platform/object/World.h"
#include "platform/render/SpriteRenderer.h"

namespace dino::test {
namespace {

// The Mountain's portal room with its origin at x = 0: the portal's start point at -1.2, the lift's
// shaft at 3.6 with the lift at rest 5 up (its deck's top), where the plateau begins in the level.
const char* const kRoom = R"(
    { "template": "Prefabs/Mountain/portal", "name": "Portal", "position": [0, 0] })";
constexpr float kStartX = -1.2f;
constexpr float kLiftX = 3.6f;
constexpr float kPlateauStandY = 5 + kStandY;

class PortalLiftTest : public InteractionTest {
  protected:
    void Open(float playerX = -6, const std::function<void()>& prepare = {}) {
        Load(kRoom, {playerX, kStandY}, prepare);
        room = &game.Find("Portal");
        portal = room->GetComponent<Player_Portal>();
        button = room->FindChild("Button");
        ASSERT_TRUE(portal && button);
        lift = portal->_Lift.get();
    }
    SceneObject* PortalCopy() const { return portal->_PlayerParent->FindChild("PortalPr(Clone)"); }
    bool InControl() const { return control->_ControlMode == ControlMode::PlayerControl; }
    static bool Heard(const std::string& clip) {
        if (AudioModule* a = AudioModule::Find())
            for (const StartedClip& c : a->mixer().StartedSince(0))
                if (c.name == clip) return true;
        return false;
    }
    int BodyOrder() const { return player->GetComponent<SpriteRenderer>()->sortingOrder; }
    int HeadOrder() const { return player->FindChild("Head")->GetComponent<SpriteRenderer>()->sortingOrder; }
    bool Kinematic() const { return player->GetComponent<RigidBody2D>()->isKinematic(); }
    // Walks in from the west until the feet show the hint and lets it fade in.
    void WalkIn() {
        ASSERT_TRUE(WalkUntil(true, [&] { return ColliderOn(*button); }));
        game.StepSeconds(0.3f);
    }
    void Drop() {
        player->transform().setPosition(button->transform().position());  // as a finger lets it go there
        control->_State = State::DragEnd;
    }

    SceneObject* room = nullptr;
    Player_Portal* portal = nullptr;
    SceneObject* button = nullptr;
    SceneObject* lift = nullptr;
};

class PortalLiftStart : public PortalLiftTest, public ::testing::WithParamInterface<bool> {};

// The whole trip, by a tap or by a drop: into the portal facing west, the copy of the portal
// animation jumping in while the lift goes down and the camera glides there; out on the lift, up
// with it (the camera following) and set down on the plateau with the thud and the dust, under the
// child's control again.
TEST_P(PortalLiftStart, CarriesTheDinosaurUpOntoThePlateau) {
    const bool tap = GetParam();
    Open();
    WalkIn();
    if (tap)
        Tap(*button);
    else
        Drop();
    game.StepSeconds(0.05f);
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    if (tap)
        EXPECT_FALSE(ColliderOn(*button)) << "hidden at the tap";
    else
        EXPECT_FALSE(portal->m_OpenPassiveTrigger) << "no second drop meanwhile";
    EXPECT_EQ(Heard("touch_blinking"), tap);

    ASSERT_TRUE(game.StepUntil([&] { return PortalCopy() != nullptr; }, 5));
    SceneObject* copy = PortalCopy();
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_FLOAT_EQ(copy->transform().localScale().x, -1);
    EXPECT_TRUE(Near(copy->transform().localPosition(), {0, 0, 0}));
    EXPECT_EQ(copy->GetComponent<Animator>()->currentStateName(), "Player_EnterPortal");
    EXPECT_FALSE(player->activeSelf());
    EXPECT_NEAR(player->transform().position().x, kStartX, 1e-4f) << "placed on the start point";
    EXPECT_FLOAT_EQ(player->transform().localScale().x, -1);
    EXPECT_EQ(control->_PlayerAudio(), PlayerAudio::Stop);
    EXPECT_FALSE(follow->_IsFollow);
    EXPECT_TRUE(Heard("jump"));

    // Out on the lift at the bottom, behind the platform's rope, riding up with the camera on it.
    ASSERT_TRUE(game.StepUntil([&] { return player->activeSelf(); }, 1));
    EXPECT_NEAR(lift->transform().localPosition().y, Player_Portal::kLiftBottom, 1e-3f);
    EXPECT_NEAR(player->transform().position().x, kLiftX, 1e-4f);
    EXPECT_NEAR(player->transform().position().y, kStandY, 1e-3f);
    EXPECT_EQ(BodyOrder(), Player_Portal::kRideOrder);
    EXPECT_EQ(HeadOrder(), Player_Portal::kRideOrder + 1) << "the figure sorted in one piece";
    EXPECT_TRUE(Kinematic());
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_TRUE(Heard("protal_1"));
    game.StepFrames(2);
    EXPECT_FALSE(PortalCopy()) << "destroyed when the dinosaur comes out";
    ASSERT_TRUE(game.StepUntil([] { return Heard("robot-movement"); }, 0.5f));
    game.StepSeconds(0.6f);
    const float riding = player->transform().position().y;
    EXPECT_GT(riding, 3) << "rising";
    EXPECT_NEAR(follow->transform().position().y, riding, 0.05f) << "the camera follows it up";
    EXPECT_NEAR(lift->transform().position().y + kStandY, riding, 0.05f) << "standing on the deck";

    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 2));
    EXPECT_TRUE(Heard("falling-deflating-hit"));
    for (const Ref<Animator>& dust : portal->_DustAni) EXPECT_EQ(dust->currentStateName(), "Dust");
    EXPECT_TRUE(Near(lift->transform().localPosition(), {0, 0, 0}));
    EXPECT_NEAR(player->transform().position().x, kLiftX, 1e-4f);
    EXPECT_NEAR(player->transform().position().y, kPlateauStandY, 1e-3f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, -1);
    EXPECT_EQ(BodyOrder(), Player_Portal::kStandOrder);
    EXPECT_EQ(HeadOrder(), Player_Portal::kStandOrder + 1);
    EXPECT_FALSE(Kinematic());
    EXPECT_EQ(control->_State, State::Stop);
    EXPECT_FALSE(control->_Left || control->_Right);
    EXPECT_EQ(player->GetComponent<Animator>()->currentStateName(), "Idle");
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_TRUE(portal->m_OpenPassiveTrigger);

    // It stands on the lift at rest, at the plateau's height, and walks off it east.
    game.StepSeconds(1);
    EXPECT_NEAR(player->transform().position().y, kPlateauStandY, 0.03f);
    EXPECT_NEAR(follow->transform().position().y, player->transform().position().y, 0.05f);
    ASSERT_TRUE(WalkUntil(
        true, [&] { return player->transform().position().x > kLiftX + 1; }, 2));
    EXPECT_NEAR(player->transform().position().y, kPlateauStandY, 0.05f) << "on the deck, not fallen through";
}

INSTANTIATE_TEST_SUITE_P(TapOrDrop, PortalLiftStart, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Tap" : "Drop"); });

// A drop starts the trip a second later, with no tap sound.
TEST_F(PortalLiftTest, ADropStartsTheWalkASecondLater) {
    Open();
    WalkIn();
    Drop();
    game.StepSeconds(0.1f);
    EXPECT_EQ(control->_ControlMode, ControlMode::SystemControl);
    EXPECT_FALSE(portal->m_OpenPassiveTrigger);
    ASSERT_TRUE(game.StepUntil([&] { return control->_State == State::Stop; }, 1)) << "down on the ground";
    game.StepSeconds(0.5f);
    EXPECT_NE(control->_State, State::Walk) << "not yet";
    ASSERT_TRUE(game.StepUntil([&] { return PortalCopy() != nullptr; }, 3));
    EXPECT_FALSE(Heard("touch_blinking"));
}

// Wherever the lift stood in the scene before the first trip, it rests flush with the plateau after.
TEST_F(PortalLiftTest, TheLiftRestsAtItsOriginAfterEveryTrip) {
    Open(-6, [&] {
        game.Find("Portal")
            .FindChild("LiftShaft")
            ->FindChild("Lift")
            ->transform()
            .setLocalPosition({0.3f, -2, 0});
    });
    WalkIn();
    Tap(*button);
    ASSERT_TRUE(game.StepUntil([&] { return PortalCopy() != nullptr; }, 5));
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 5));
    EXPECT_TRUE(Near(lift->transform().localPosition(), {0, 0, 0}));
    EXPECT_NEAR(player->transform().position().y, kPlateauStandY, 1e-3f);
}

struct Missing {
    const char* name;
    void (*breakIt)(Player_Portal&);
};

class PortalLiftMissing : public PortalLiftTest, public ::testing::WithParamInterface<Missing> {};

// The portal animation is gone by the time the dinosaur stands in the portal (or has no animator):
// nothing is made, nothing stays hidden or moved, and the child has the dinosaur again where it
// stands, with the hint back for the feet still in the start area.
TEST_P(PortalLiftMissing, GivesControlBackAndUndoesEverything) {
    Open();
    WalkIn();
    GetParam().breakIt(*portal);
    game.StepFrames(1);
    Tap(*button);
    ASSERT_TRUE(game.StepUntil([&] { return InControl(); }, 5));
    EXPECT_FALSE(PortalCopy());
    EXPECT_TRUE(player->activeSelf());
    EXPECT_NEAR(player->transform().position().x, kStartX, 1e-3f);
    EXPECT_EQ(BodyOrder(), Player_Portal::kStandOrder);
    EXPECT_FALSE(Kinematic());
    EXPECT_TRUE(follow->_IsFollow);
    EXPECT_TRUE(portal->m_OpenPassiveTrigger);
    game.StepSeconds(0.7f);
    EXPECT_TRUE(Near(lift->transform().localPosition(), {0, 0, 0})) << "the lift never went down";
    EXPECT_NEAR(follow->transform().position().x, player->transform().position().x, 0.05f);
    EXPECT_TRUE(ColliderOn(*button)) << "tappable again";
}

INSTANTIATE_TEST_SUITE_P(
    Objects, PortalLiftMissing,
    ::testing::Values(
        Missing{"Destroyed", [](Player_Portal& p) { DestroyImmediate(p._EnterPortalPr.get()); }},
        Missing{"NoAnimator",
                [](Player_Portal& p) { DestroyImmediate(p._EnterPortalPr->GetComponent<Animator>()); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dino::test
