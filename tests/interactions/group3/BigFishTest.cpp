#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FishSchoolFixture.h"
#include "harness/LogLines.h"
#include "platform/anim/Animator.h"
#include "platform/motion/TweenPosition.h"

namespace dino::test {
namespace {

bool InBox(const BigFish& f, Vector3 p) {
    return p.x >= f.m_LimitMinX && p.x <= f.m_LimitMaxX && p.y >= f.m_LimitMinY && p.y <= f.m_LimitMaxY;
}

// The size drawn at start (1.2 to 1.6 in tenths) shows as the local scale, facing right.
TEST_F(FishSchoolTest, TheBigFishStartsFacingRightAtItsDrawnSize) {
    LoadSchool("", 80);  // unseen: no leg turns it meanwhile
    const float v = big->m_RandomValue;
    EXPECT_GE(v, 1.2f - 1e-5f);
    EXPECT_LE(v, 1.6f + 1e-5f);
    EXPECT_NEAR(v * 10, std::round(v * 10), 1e-4f) << "in tenths";
    const Vector3 s = big->gameObject().transform().localScale();
    EXPECT_FLOAT_EQ(s.x, v);
    EXPECT_FLOAT_EQ(s.y, v);
    EXPECT_EQ(big->_Dir(), SwimmingFish::Direction::Right);
}

// Legs from the box's middle and from its left edge, each followed to its end: every one at least 3
// long, no longer than a draw allows (x 7, y 3), inside the box, the marker on it, the fish facing it.
class BigFishLegs : public FishSchoolTest, public ::testing::WithParamInterface<Vector3> {};

TEST_P(BigFishLegs, EveryLegIsLongEnoughInsideTheBoxAndFacedAlong) {
    LoadSchool();
    big->gameObject().transform().setLocalPosition(GetParam());
    for (int leg = 0; leg < 60; ++leg) {
        const Vector3 from = BigAt();
        big->RandomPos();
        const Vector3 to = big->_Target;
        SCOPED_TRACE("leg " + std::to_string(leg) + " from " + std::to_string(from.x) + ", " +
                     std::to_string(from.y));
        EXPECT_GE(Vector3::Distance(from, to), BigFish::kMinLeg);
        EXPECT_LE(std::abs(to.x - from.x), big->m_MaxPos.x + 1e-4f);
        EXPECT_LE(std::abs(to.y - from.y), big->m_MaxPos.y + 1e-4f);
        EXPECT_TRUE(InBox(*big, to));
        EXPECT_TRUE(Near(big->_TargetGo->transform().localPosition(), to));
        EXPECT_EQ(big->_Dir(),
                  to.x > from.x ? SwimmingFish::Direction::Right : SwimmingFish::Direction::Left);
        Arrive();
    }
}

INSTANTIATE_TEST_SUITE_P(FromMiddleAndLeftEdge, BigFishLegs,
                         ::testing::Values(Vector3{0, 0, 0}, Vector3{-15, 0, 0}, Vector3{-15, 2, 0}));

// A box smaller than any leg of 3: the draw no longer repeats for ever. The fish swims the longest
// leg it drew (here always to the box's right edge, the far side) and warns once, naming itself.
TEST_F(FishSchoolTest, ABoxTooSmallForLegsOfThreeTakesTheLongestAndWarnsOnce) {
    LoadSchool(R"(, "m_LimitMinX": -0.5, "m_LimitMaxX": 2, "m_LimitMinY": -0.5, "m_LimitMaxY": 0.5)", 80);
    LogLines log;
    for (int leg = 0; leg < 5; ++leg) {
        big->gameObject().transform().setLocalPosition({0, 0, 0});
        big->RandomPos();
        EXPECT_FLOAT_EQ(big->_Target.x, 2) << "the longer way, leg " << leg;
        EXPECT_FLOAT_EQ(std::abs(big->_Target.y), 0.5f);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning, "BigFish on 'School/BigFish'"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no leg of at least 3"), 1);
}

// A swim area over the box's left half only: every leg ends in it. One that no leg can reach (far
// off the box) keeps the fish where it is, with the warning.
TEST_F(FishSchoolTest, LegsEndInTheSwimArea) {
    LoadSchool(R"(, "_SwimArea": [[-16, -3], [-1, -3], [-1, 3], [-16, 3]])");
    big->gameObject().transform().setLocalPosition({-8, 0, 0});
    for (int leg = 0; leg < 40; ++leg) {
        big->RandomPos();
        EXPECT_LT(big->_Target.x, -1) << "leg " << leg;
        EXPECT_GE(Vector3::Distance(BigAt(), big->_Target), BigFish::kMinLeg);
        Arrive();
    }
}

TEST_F(FishSchoolTest, AFishWithNoLegInItsSwimAreaStaysPut) {
    LoadSchool(R"(, "_SwimArea": [[50, 50], [60, 50], [60, 60]])", 80);
    LogLines log;
    big->gameObject().transform().setLocalPosition({1, 0.5f, 0});
    big->RandomPos();
    EXPECT_TRUE(Near(big->_Target, {1, 0.5f, 0}));
    EXPECT_EQ(log.Count(LogLevel::Warning, "no leg of at least 3"), 1);
}

// Off screen its timer fires but no leg starts; back on screen a leg starts at once, in m_MoveTime.
TEST_F(FishSchoolTest, LegsStartOnlyOnScreenAndAtOnceWhenSeenAgain) {
    LoadSchool("", 80);  // far right of the still camera
    game.StepSeconds(big->m_MoveTime * 2 + 0.5f);
    EXPECT_TRUE(Near(BigAt(), {0, 0, 0})) << "no leg while unseen";
    EXPECT_TRUE(Near(big->_Target, {0, 0, 0}));

    Transform& camera = follow->gameObject().transform();
    camera.setPosition({80, 2, camera.position().z});
    game.StepFrames(2);
    EXPECT_GE(Vector3::Distance(big->_Target, {0, 0, 0}), BigFish::kMinLeg) << "a leg on being seen";
    const TweenPosition* tween = big->gameObject().GetComponent<TweenPosition>();
    ASSERT_TRUE(tween);
    EXPECT_TRUE(tween->enabled());
    EXPECT_TRUE(Near(tween->to, big->_Target));
    EXPECT_FLOAT_EQ(tween->duration, big->m_MoveTime);
    EXPECT_FALSE(tween->worldSpace);
}

// A turn plays the whip and flips 0.15 s later; keeping the way it faces does neither.
TEST_F(FishSchoolTest, ATurnWhipsTheTailAndFlipsAfterAMoment) {
    LoadSchool("", 80);  // unseen: no legs of its own meanwhile
    Animator* ani = big->gameObject().GetComponent<Animator>();
    ASSERT_TRUE(ani);
    const float v = big->m_RandomValue;
    big->_Dir(SwimmingFish::Direction::Left);
    EXPECT_EQ(ani->currentStateName(), "Fish_TurnAround");
    game.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(big->gameObject().transform().localScale().x, v) << "not yet";
    game.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(big->gameObject().transform().localScale().x, -v);
    ASSERT_TRUE(game.StepUntil([&] { return ani->currentStateName() == "Fish_Swim"; }, 1));

    big->_Dir(SwimmingFish::Direction::Left);
    EXPECT_EQ(ani->currentStateName(), "Fish_Swim") << "no turn for the same way";
    game.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(big->gameObject().transform().localScale().x, -v);
}

}  // namespace
}  // namespace dino::test
