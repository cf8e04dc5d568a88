// The dinosaur's own contact trigger: landing on floors and false floors after a drop, water, springs,
// and a finger resting on a prop.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "PlayerFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerCollisionEvent.h"
#include "player/PlayerDragObject.h"
#include "player/Player_Controller.h"
#include "water/FloatingObject.h"
#include "water/Water.h"

namespace dino::test {
namespace {

constexpr float kTriggerBelowOrigin = 0.72f;  // the contact trigger's bottom, from the dinosaur's origin

class PlayerContact : public PlayerTest {
  protected:
    // Dropped, coming down at `speed` with its contact trigger `gap` above `surfaceTop`.
    void DropOnto(float surfaceTop, float speed, float x = 0, float gap = 0.03f) {
        Float({x, surfaceTop + 4, 0});
        AsDropped();
        body->setGravityScale(0);  // a steady speed down to the surface
        player->transform().setPosition({x, surfaceTop + kTriggerBelowOrigin + gap, 0});
        body->setVelocity({0, -speed});
        ClearHeard();
    }
    int Order() const { return player->GetComponent<SpriteRenderer>()->sortingOrder; }
};

TEST_F(PlayerContact, ADropOntoAFloorLandsHardOnlyFasterThanThree) {
    struct Case {
        float speed;
        bool hard;
    } cases[] = {{2.5f, false}, {3.0f, false}, {5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        pc->ChangePlayerSprierLayer(Player_Controller::kHeldLayer);
        DropOnto(kFloorTop, c.speed);
        game.StepFrames(2);
        EXPECT_TRUE(pc->_CanControl) << "either way";
        EXPECT_EQ(pc->_State, c.hard ? State::Stop : State::DragEnd);
        EXPECT_EQ(Heard("dino_down"), c.hard);
        EXPECT_EQ(AnimState() == "FallDown", c.hard);
        EXPECT_FALSE(CollidersTrigger()) << "solid either way";
        EXPECT_EQ(Order(), c.hard ? Player_Controller::kLandedLayer : Player_Controller::kHeldLayer);
        EXPECT_EQ(body->gravityScale(), Player_Controller::kLandGravity);
        EXPECT_FALSE(body->freezeRotation());
    }
}

// Let go just above the floor, the dinosaur meets it slowly: it keeps DragEnd but comes to rest on
// the floor instead of sinking through it.
// It rests on the floor still dropped (no hard landing), then stands so that a tap walks it again.
TEST_F(PlayerContact, ASoftLandingRestsOnTheFloorThenStands) {
    DropOnto(kFloorTop, 0.5f);
    body->setGravityScale(Player_Controller::kLandGravity);
    game.StepSeconds(0.3f);
    EXPECT_EQ(pc->_State, State::DragEnd) << "no hard landing";
    EXPECT_FALSE(Heard("dino_down"));
    game.StepSeconds(1.2f);
    EXPECT_EQ(pc->_State, State::Stop);
    EXPECT_GT(player->transform().position().y, kFloorTop);
    EXPECT_NEAR(body->velocity().y, 0, 0.05f);
    Tap(Position() + Vector3{3, 0, 0});
    EXPECT_EQ(pc->_State, State::Walk) << "a tap beside it walks it";
}

TEST_F(PlayerContact, AHardLandingOnAFalseFloorMakesItDynamicAndLight) {
    Area("Ledge", "False_Floor", {0, 20}, {6, 1});
    DropOnto(20.5f, 5);
    body->setIsKinematic(true);
    game.StepFrames(2);
    EXPECT_EQ(pc->_State, State::Stop);
    EXPECT_TRUE(Heard("dino_down"));
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(body->gravityScale(), Player_Controller::kWaterGravity);
    EXPECT_FALSE(CollidersTrigger());
    EXPECT_EQ(Order(), Player_Controller::kLandedLayer);
}

class PlayerWater : public PlayerContact {
  protected:
    void SetUp() override {
        PlayerContact::SetUp();
        SceneObject* o = SceneObject::Create("Pond");
        o->setTag("Water");
        o->transform().setPosition({0, 20, 0});
        water = o->AddComponent<Water>();
        water->_Size = {10, 3};
        game.StepFrames(1);
    }
    static constexpr float kTop = 21.5f;
    Water* water = nullptr;
};

// Both float; only a drop faster than two splashes in. A slow one, which only wakes the surface on
// entering, is taken afloat on the next step instead of staying a dropped trigger that sinks away.
TEST_F(PlayerWater, ADropFasterThanTwoSplashesInAndASlowOneFloatsQuietly) {
    struct Case {
        float speed;
        bool splashes;
    } cases[] = {{1, false}, {4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        water->_UsePhysics = false;
        water->_Type = Water::Type::Animation;
        pc->_IdleState = IdleState::LandIdle;
        pc->_WalkState = WalkState::LandWalk;
        DropOnto(kTop, c.speed);
        game.StepFrames(2);
        EXPECT_TRUE(water->_UsePhysics);
        EXPECT_EQ(water->_Type, Water::Type::Interaction);
        EXPECT_EQ(Heard("into_water"), c.splashes);
        EXPECT_EQ(pc->_State, State::Stop);
        EXPECT_EQ(pc->_WalkState, WalkState::SwimWalk);
        EXPECT_EQ(pc->_IdleState, IdleState::SwimIdle);
        EXPECT_TRUE(pc->_CanControl);
        EXPECT_FALSE(CollidersTrigger()) << "solid, so the bed under the water holds it";
        EXPECT_FLOAT_EQ(body->gravityScale(), Player_Controller::kWaterGravity);
        EXPECT_EQ(Order(), Player_Controller::kLandedLayer);
    }
}

// A pool is a few units deep: a dinosaur thrown in hard goes down fast, and must stop at the bed
// (a solid box, not a floor) and float up, not fall through it and out of the level.
TEST_F(PlayerWater, ADinosaurThrownInHardStopsAtTheBedAndFloatsUp) {
    const float bedTop = kTop - 3;
    Area("Bed", "Untagged", {0, bedTop - 0.2f}, {10, 0.4f}, true);
    DropOnto(kTop, 20);
    body->setGravityScale(Player_Controller::kLandGravity);
    float lowest = Position().y;
    for (int i = 0; i < 100; ++i) {
        game.StepFrames(1);
        lowest = std::min(lowest, Position().y);
    }
    EXPECT_GT(lowest, bedTop) << "its centre never went below the bed";
    EXPECT_GT(Position().y, bedTop + 0.67f) << "floating above the bed after two seconds";
    EXPECT_EQ(pc->_IdleState, IdleState::SwimIdle);
}

TEST_F(PlayerWater, CarriedOverTheWaterTheSurfaceGoesQuietUntilItLeaves) {
    Float({0, kTop + 0.3f, 0});
    body->setIsKinematic(true);
    pc->_State = State::Drag;
    game.StepFrames(2);
    EXPECT_FALSE(water->_UsePhysics);
    EXPECT_EQ(water->_Type, Water::Type::Animation);
    pc->_State = State::DragEnd;
    game.StepFrames(2);
    EXPECT_FALSE(water->_UsePhysics) << "a release does not wake it";
    pc->_State = State::Stop;
    pc->_isDive = true;
    player->transform().setPosition({0, kTop + 5, 0});
    game.StepFrames(2);
    EXPECT_TRUE(water->_UsePhysics);
    EXPECT_EQ(water->_Type, Water::Type::Interaction);
    EXPECT_FALSE(pc->_isDive);
    EXPECT_EQ(pc->_PlayerMoveSpeed, 4.f);
    EXPECT_TRUE(Heard("water-splash_out"));
}

// The water asks the dinosaur's controller whether a finger holds it or has just let it go: a body
// that comes in meanwhile makes no entering sound and is not floated.
TEST_F(PlayerWater, ABodyComingInWhileTheDinosaurIsHeldOrJustDroppedIsLeftAlone) {
    water->_IntoWaterAudio =
        std::make_shared<AudioClip>("water_surface_enter", 1, 8000, std::vector<float>(8000, 0.f));  // 1 s
    struct Case {
        State state;
        bool noticed;
    } cases[] = {{State::Drag, false}, {State::DragEnd, false}, {State::Stop, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        pc->_State = c.state;
        SceneObject* box = SceneObject::Create("Box");
        box->transform().setPosition({3, kTop + 1, 0});
        auto* rb = box->AddComponent<RigidBody2D>();
        rb->setBodyType(RigidbodyType2D::Kinematic);
        rb->setVelocity({0, -4});
        box->AddComponent<BoxCollider2D>();
        auto* floating = box->AddComponent<FloatingObject>();
        game.StepSeconds(0.5f);
        ASSERT_EQ(pc->_State, c.state);
        const auto& listed = water->floatingObjects();
        EXPECT_EQ(std::find(listed.begin(), listed.end(), floating) != listed.end(), c.noticed);
        SceneObject* sound = water->gameObject().FindChild("Audio:water_surface_enter");
        EXPECT_EQ(sound != nullptr, c.noticed);
        DestroyImmediate(box);
        if (sound) DestroyImmediate(sound);
    }
}

TEST_F(PlayerContact, OneFingerOnAPropSkipsTheFloorRulesForThatStep) {
    Area("Button", "Prop", {4, 3}, {1, 1});
    struct Case {
        const char* what;
        Vector3 finger;
        WalkState walk;  // after the steps
    } cases[] = {
        {"on the prop", {4, 3, 0}, WalkState::SwimWalk},
        {"on nothing", {4, 0, 0}, WalkState::LandWalk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pc->_State = State::Walk;  // parked in Walk, as an interaction may leave it
        pc->_Left = pc->_Right = false;
        pc->_WalkState = WalkState::SwimWalk;
        Down(0, c.finger);
        game.StepFrames(3);
        EXPECT_EQ(pc->_WalkState, c.walk);
        Up(0, c.finger);
        game.StepSeconds(0.6f);
        pc->_State = State::Stop;
        player->transform().setPosition({0, kStandY, 0});
        game.StepFrames(2);
    }
}

TEST_F(PlayerContact, ASpringThrowsADroppedDinosaurUpAndItCriesOncePerLanding) {
    Area("Spring", "Up", {0, 20}, {3, 1});
    DropOnto(20.5f, 1);
    game.StepFrames(2);
    EXPECT_NEAR(body->velocity().y, 11, 0.5f);
    EXPECT_EQ(Order(), Player_Controller::kHeldLayer);
    EXPECT_EQ(HeardCount("release_"), 1);
    body->setVelocity({0, 0});
    player->transform().setPosition({0, 20.5f + kTriggerBelowOrigin - 0.1f, 0});
    game.StepFrames(3);
    EXPECT_EQ(HeardCount("release_"), 1) << "not again before a floor or water";
    EXPECT_FALSE(player->GetComponentInChildren<PlayerCollisionEvent>()->m_IsBounce);
}

}  // namespace
}  // namespace dino::test
