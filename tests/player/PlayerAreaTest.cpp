// The level's areas around the dinosaur: walls, walk limits, places that push it out, drag limits
// and floors that let a dropped dinosaur through.
#include <gtest/gtest.h>

#include <vector>

#include "PlayerFixture.h"
#include "platform/anim/Animator.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "player/Adjust.h"
#include "player/DragLimit.h"
#include "player/LimitPlayerMove.h"
#include "player/Obstacles.h"
#include "player/ObstaclesRight.h"
#include "player/PlayerDragObject.h"
#include "player/Player_Controller.h"
#include "player/RestPlayerPos.h"

namespace dino::test {
namespace {

// Walk touches go down at this height, off to one side at x = 4 or -4, so a press asks for a walk
// towards that side.
constexpr float kSky = 4;

// Area takes a centre and a full size, so a box at x = -2.5 that is 0.5 wide reaches from -2.75 to
// -2.25. A frame in these tests is 0.02 s.
class PlayerArea : public PlayerTest {};

TEST_F(PlayerArea, AWallStopsAWalkToTheLeftAndLetsItWalkAwayRight) {
    Area("Wall", "Untagged", {-2.5f, 0}, {0.5f, 3}).AddComponent<Obstacles>();
    Down(0, {-4, kSky, 0});
    bool stopped = false;
    // The walk gets at most 100 frames, two seconds, to meet the wall; the loop ends on the first
    // frame in Stop, so the checks below see the moment of stopping.
    for (int i = 0; i < 100 && !stopped; ++i) {
        game.StepFrames(1);
        stopped = pc->_State == State::Stop;
    }
    ASSERT_TRUE(stopped);
    EXPECT_FALSE(pc->_Left);
    // The state is read first and the animation one frame later, to give the animator time to
    // follow.
    game.StepFrames(1);
    EXPECT_EQ(AnimState(), "Idle");
    const float x = Position().x;
    EXPECT_GT(x, -2.5f);
    // The finger is still down at x = -4 here, so this shows that the hold does not start the walk
    // again.
    game.StepSeconds(0.5f);
    EXPECT_NEAR(Position().x, x, 0.05f) << "the held finger walks no further";
    Up(0, {-4, kSky, 0});

    // Finger 0 had to be lifted before it could press again on the other side. More than one unit
    // in half a second shows a real walk, not a nudge out of the wall.
    Down(0, {4, kSky, 0});
    game.StepSeconds(0.5f);
    EXPECT_EQ(pc->_State, State::Walk);
    EXPECT_GT(Position().x, x + 1);
}

TEST_F(PlayerArea, AWallOnTheRightStopsAWalkToTheRightAndLetsItWalkAwayLeft) {
    Area("Wall", "Untagged", {2.5f, 0}, {0.5f, 3}).AddComponent<ObstaclesRight>();
    Down(0, {4, kSky, 0});
    bool stopped = false;
    for (int i = 0; i < 100 && !stopped; ++i) {
        game.StepFrames(1);
        stopped = pc->_State == State::Stop;
    }
    ASSERT_TRUE(stopped);
    EXPECT_FALSE(pc->_Right);
    game.StepFrames(1);
    EXPECT_EQ(AnimState(), "Idle");
    const float x = Position().x;
    EXPECT_LT(x, 2.5f);
    game.StepSeconds(0.5f);
    EXPECT_NEAR(Position().x, x, 0.05f) << "the held finger walks no further";
    EXPECT_NEAR(Position().y, kStandY, 0.05f) << "not pushed up the wall";
    Up(0, {4, kSky, 0});
    // The finger is up by now; the state is read again after 0.6 s to catch a walk that starts
    // late, from the release.
    game.StepSeconds(0.6f);
    EXPECT_EQ(pc->_State, State::Stop) << "standing by the wall is not a walk";

    Down(0, {-4, kSky, 0});
    game.StepSeconds(0.5f);
    EXPECT_EQ(pc->_State, State::Walk);
    EXPECT_LT(Position().x, x - 1);
}

// Only the flag is checked, not a walk. The box covers x from -1 to 1, so moving the dinosaur to x
// = 6 takes it clear out, and the three frames let physics report the change.
TEST_F(PlayerArea, ALimitAreaForbidsWalkingLeftWhileTheBodyIsInside) {
    Area("Limit", "Untagged", {0, 0}, {2, 3}).AddComponent<LimitPlayerMove>();
    game.StepFrames(3);
    EXPECT_TRUE(pc->_LimitMove);
    player->transform().setPosition({6, kStandY, 0});
    game.StepFrames(3);
    EXPECT_FALSE(pc->_LimitMove);
}

// Velocity steps up, frame by frame: a push shows as a jump against a weightless, heavy body.
std::vector<std::pair<int, float>> Pushes(HeadlessGame& game, RigidBody2D& body, int frames) {
    // Each entry is the frame, counted from 1, and the upward speed gained in it. Losses and gains
    // up to 1e-4 are dropped as noise. The body must be weightless, or gravity would eat into each
    // gain.
    std::vector<std::pair<int, float>> out;
    float v = body.velocity().y;
    for (int i = 1; i <= frames; ++i) {
        game.StepFrames(1);
        const float now = body.velocity().y;
        if (now - v > 1e-4f) out.push_back({i, now - v});
        v = now;
    }
    return out;
}

TEST_F(PlayerArea, AStuckPlacePushesAtOnceThenOnceASecond) {
    struct Case {
        const char* what;
        bool heldAtEntry;
        float first;  // newtons of the first push over m_Force
    } cases[] = {{"walked in", false, RestPlayerPos::kStrongPush},
                 {"dropped in held", true, RestPlayerPos::kWeakPush}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Float({0, 10, 0});
        constexpr float kMass = 100000;  // so that a push barely moves it
        body->setMass(kMass);
        // Tilted on purpose, so that the upright angle checked at the end must come from the stuck
        // place.
        player->transform().setLocalEulerAngles({0, 0, 20});
        // Whether it is held on entry picks the strength of the first push. The flag is cleared
        // after the entry frame, yet the first push must still be weak, so the choice has to be
        // made on entering.
        drag->_IsMove = c.heldAtEntry;
        SceneObject& stuck = Area("Stuck", "Untagged", {0, 9.4f}, {3, 2});
        auto* rest = stuck.AddComponent<RestPlayerPos>();
        game.StepFrames(1);  // the feet enter
        drag->_IsMove = false;
        const float dt = 0.02f;
        // 160 frames are 3.2 s. With a first push by frame 2 and 50 frames between pushes, the
        // others come by about 52, 102 and 152, which makes four; a fifth would need about frame
        // 200.
        const auto pushes = Pushes(game, *body, 160);
        ASSERT_EQ(pushes.size(), 4u);
        EXPECT_LE(pushes[0].first, 2) << "in the first step inside";
        // A force held for one step changes the speed by force * dt / mass, which is how a push is
        // told from its strength.
        EXPECT_NEAR(pushes[0].second, rest->m_Force * c.first * dt / kMass, 1e-4f);
        for (size_t i = 1; i < pushes.size(); ++i) {
            // The frame gap times 0.02 s must be one second within 0.05, so 48 to 52 frames pass.
            EXPECT_NEAR((pushes[i].first - pushes[i - 1].first) * dt, 1.0f, 0.05f) << "push " << i;
            EXPECT_NEAR(pushes[i].second, rest->m_Force * RestPlayerPos::kStrongPush * dt / kMass, 1e-4f);
        }
        EXPECT_TRUE(body->freezeRotation());
        EXPECT_NEAR(player->transform().localEulerAngles().z, 0, 1e-3f);
        EXPECT_EQ(rest->m_Player.get(), player);
        // Removed at once, since a place left over from this case would push during the next one
        // too.
        DestroyImmediate(&stuck);
        body->setMass(1);
    }
}

// A step across the line keeps its x, but its y becomes a hundredth of a unit back the other way:
// -0.3 at a DownLimit turns into 0.01. A step away from the line is left as it is.
TEST_F(PlayerArea, ADragLimitRewritesTheStepThatWouldCrossItsLine) {
    struct Case {
        Modle modle;
        float dy;
        bool limited;
        float newDy;
    } cases[] = {
        {Modle::DownLimit, -0.3f, true, 0.01f},
        {Modle::DownLimit, 0.2f, false, 0.2f},
        {Modle::UpLimit, 0.2f, true, -0.01f},
        {Modle::UpLimit, -0.3f, false, -0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.modle) << " " << c.dy);
        Float({0, 10, 0});
        body->setIsKinematic(true);
        drag->_IsMove = true;
        drag->_MoveDelta = {};
        SceneObject& line = Area("Line", "Untagged", {0, 9.4f}, {3, 2});
        line.AddComponent<DragLimit>()->_Modle = c.modle;
        // The body meets the area while the step is still zero; the start position is taken only
        // after that, so the one frame below shows the tested step alone.
        game.StepFrames(2);
        const Vector3 before = Position();
        drag->_MoveDelta = {0.2f, c.dy, 0};
        game.StepFrames(1);
        EXPECT_EQ(drag->_isLimit, c.limited);
        EXPECT_FLOAT_EQ(drag->_MoveDelta.y, c.newDy);
        const Vector3 moved = Position() - before;
        // The step is written by hand with no finger event, so an unlimited step moves nothing. A
        // limited one is carried out all the same: 0.2 across and 0.01 up or down.
        EXPECT_NEAR(moved.x, c.limited ? 0.2f : 0, 1e-4f);
        EXPECT_NEAR(moved.y, c.limited ? c.newDy : 0, 1e-4f);
        DestroyImmediate(&line);
        // The cases share one dinosaur, and a leftover _isLimit could pass for the next case's
        // answer.
        drag->_IsMove = false;
        drag->_isLimit = false;
        body->setIsKinematic(false);
    }
}

// No finger takes part: being inside the area without a drag is enough. The body starts kinematic,
// so finding it Dynamic shows that the area let it go, with its colliders as triggers so that
// nothing holds it up.
TEST_F(PlayerArea, ADinosaurRestingInADragLimitDropsThrough) {
    Float({0, 10, 0});
    body->setIsKinematic(true);
    Area("Line", "Untagged", {0, 10}, {3, 3}).AddComponent<DragLimit>();
    game.StepFrames(2);
    EXPECT_EQ(pc->_State, State::DragEnd);
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(body->gravityScale(), DragLimit::kDropGravity);
    EXPECT_TRUE(CollidersTrigger());
    EXPECT_TRUE(body->freezeRotation());
}

TEST_F(PlayerArea, AnAdjustAreaOpensItsFloorUnderADroppedDinosaurAndDampsAStandingOne) {
    // Kinematic, so the dinosaur stays inside the area even while the floor's collider is off.
    body->setIsKinematic(true);
    auto* floorBox = floor->GetComponent<BoxCollider2D>();
    auto* adjust = Area("Adjust", "Untagged", {0, 0}, {3, 3}).AddComponent<Adjust>();
    // The area switches the collider it is given here, not one it finds by itself.
    adjust->_FloorCollider = floorBox;
    game.StepFrames(2);
    EXPECT_FLOAT_EQ(body->angularDrag(), Adjust::kStandingAngularDrag);
    EXPECT_TRUE(floorBox->enabled());
    pc->_State = State::DragEnd;
    game.StepFrames(1);
    EXPECT_FALSE(floorBox->enabled());
    // The state and the place change together, so this shows the floor solid and the damping
    // normal again after both, not which of the two did it.
    pc->_State = State::Stop;
    player->transform().setPosition({8, kStandY, 0});
    game.StepFrames(2);
    EXPECT_TRUE(floorBox->enabled());
    EXPECT_FLOAT_EQ(body->angularDrag(), Adjust::kNormalAngularDrag);
}

}  // namespace
}  // namespace dino::test
