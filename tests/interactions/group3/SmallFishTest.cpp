#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FishSchoolFixture.h"
#include "platform/motion/TweenPosition.h"
#include "platform/render/SpriteRenderer.h"

namespace dino::test {
namespace {

Vector3 MarkerOf(const BigFish& big) {
    return big._TargetGo->transform().position();
}

// Size 0.3 to 0.7 in tenths, facing right; the body's order drawn from 11 to 23 and lifted by the
// offset, the tail still one behind it.
TEST_F(FishSchoolTest, ASmallFishDrawsItsSizeAndOrder) {
    LoadSchool();
    for (SmallFish* fish : {small1, small2}) {
        const float v = fish->m_RandomValue;
        EXPECT_GE(v, 0.3f - 1e-5f);
        EXPECT_LE(v, 0.7f + 1e-5f);
        EXPECT_NEAR(v * 10, std::round(v * 10), 1e-4f);
        EXPECT_FLOAT_EQ(fish->gameObject().transform().localScale().x, v);
        EXPECT_GE(fish->m_RandomOr, 11);
        EXPECT_LE(fish->m_RandomOr, 23);
        EXPECT_EQ(fish->m_Sp->sortingOrder, fish->m_RandomOr + 47);
        SceneObject* tail = fish->gameObject().FindChild("Tail");
        ASSERT_TRUE(tail);
        EXPECT_EQ(tail->GetComponent<SpriteRenderer>()->sortingOrder, fish->m_Sp->sortingOrder - 1);
    }
}

// Each leg of the big fish sends the school off within 0.8 s, each to its own spot 0.5 to 1.3 off
// the marker each way, facing it; they are there m_MoveTime later.
TEST_F(FishSchoolTest, TheSchoolFollowsEveryLegToSpotsNearTheMarker) {
    LoadSchool("", 80);  // unseen: only the legs the test starts
    for (int leg = 0; leg < 6; ++leg) {
        SCOPED_TRACE("leg " + std::to_string(leg));
        big->RandomPos();
        const Vector3 marker = MarkerOf(*big);
        std::vector<Vector3> from = {small1->gameObject().transform().position(),
                                     small2->gameObject().transform().position()};
        game.StepSeconds(0.8f + 0.05f);
        int i = 0;
        for (SmallFish* fish : {small1, small2}) {
            const Vector3 off = fish->m_Target - marker;
            EXPECT_GE(std::abs(off.x), 0.5f - 1e-4f);
            EXPECT_LE(std::abs(off.x), 1.3f + 1e-4f);
            EXPECT_GE(std::abs(off.y), 0.5f - 1e-4f);
            EXPECT_LE(std::abs(off.y), 1.3f + 1e-4f);
            EXPECT_EQ(fish->_Dir(), from[i++].x > fish->m_Target.x ? SwimmingFish::Direction::Left
                                                                   : SwimmingFish::Direction::Right);
            const TweenPosition* tween = fish->gameObject().GetComponent<TweenPosition>();
            ASSERT_TRUE(tween);
            EXPECT_TRUE(tween->worldSpace);
            EXPECT_TRUE(Near(tween->to, fish->m_Target));
        }
        game.StepSeconds(small1->m_MoveTime);
        EXPECT_TRUE(Near(small1->gameObject().transform().position(), small1->m_Target, 1e-3f));
        EXPECT_TRUE(Near(small2->gameObject().transform().position(), small2->m_Target, 1e-3f));
        Arrive();
    }
}

// A small fish more than 100 from its spot (the level scrolled far) is put there at once.
TEST_F(FishSchoolTest, AFarSmallFishJumpsToItsSpot) {
    LoadSchool("", 80);
    small1->gameObject().transform().setPosition({500, 1, 0});
    big->RandomPos();
    ASSERT_TRUE(game.StepUntil(
        [&] { return Near(small1->gameObject().transform().position(), small1->m_Target); }, 0.9f));
    EXPECT_LT(Vector3::Distance(small1->m_Target, MarkerOf(*big)), 2);
    game.StepFrames(3);
    EXPECT_TRUE(Near(small1->gameObject().transform().position(), small1->m_Target)) << "and stays";
}

// With a swim area, a spot off the water is pulled in toward the marker: with the area a thin band
// around the marker's height, every small fish ends in it.
TEST_F(FishSchoolTest, SmallFishSpotsStayInTheSwimArea) {
    LoadSchool(R"(, "_SwimArea": [[-16, -0.6], [13, -0.6], [13, 0.6], [-16, 0.6]],
                  "m_LimitMinY": 0, "m_LimitMaxY": 0)",
               80);
    for (int leg = 0; leg < 6; ++leg) {
        big->RandomPos();
        game.StepSeconds(0.85f);
        for (SmallFish* fish : {small1, small2}) {
            const Vector3 local = fish->m_Target - big->gameObject().transform().parent()->position();
            EXPECT_LE(std::abs(local.y), 0.6f) << "leg " << leg;
            EXPECT_TRUE(big->InSwimArea(local));
        }
        Arrive();
    }
}

// A small fish that comes on screen sets off by itself, toward the marker's scene position when the
// big fish (unseen) has drawn no leg yet.
TEST_F(FishSchoolTest, ASmallFishComingOnScreenSetsOff) {
    LoadSchool("", 80);
    SceneObject& fish = small1->gameObject();
    game.StepSeconds(1);
    EXPECT_FALSE(fish.GetComponent<TweenPosition>()) << "no leg yet";
    fish.transform().setPosition({0, 2, 0});  // into the camera's view
    ASSERT_TRUE(game.StepUntil([&] { return fish.GetComponent<TweenPosition>() != nullptr; }, 1));
    const Vector3 off = small1->m_Target - MarkerOf(*big);
    EXPECT_TRUE(Near(MarkerOf(*big), {80, 1, 0}));
    EXPECT_LE(std::abs(off.x), 1.3f + 1e-4f);
    EXPECT_GE(std::abs(off.x), 0.5f - 1e-4f);
}

}  // namespace
}  // namespace dino::test
