#include "interactions/group3/springEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "harness/HeadlessGame.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"

namespace dino::test {
namespace {

// A coil of four turns between a bottom piece at local y 0.5 and a top plate, under a parent placed
// at 0.4 times as the SkyIsland's spring is (the layout is in the coil's own units).
const char* const kCoil = R"({ "objects": [
    { "name": "Coil", "position": [3, 0], "scale": [0.4, 0.4, 1],
      "components": [ { "type": "springEvent", "_SpringTop": "#top", "_SpringLow": "#low",
                        "_Springs": ["#t1", "#t2", "#t3", "#t4"] } ],
      "children": [
        { "id": "low", "name": "Low", "position": [0, 0.5] },
        { "id": "t1", "name": "T1" }, { "id": "t2", "name": "T2" },
        { "id": "t3", "name": "T3" }, { "id": "t4", "name": "T4" },
        { "id": "top", "name": "Top", "position": [0, 4.5] } ] } ] })";

class CoilTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.LoadSceneText(kCoil));
        coil = game.Find("Coil").GetComponent<springEvent>();
        ASSERT_TRUE(coil);
    }
    static float TiltOf(const SceneObject& o) {
        float z = o.transform().localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    Transform& Top() { return coil->_SpringTop->transform(); }

    HeadlessGame game;
    springEvent* coil = nullptr;
};

struct Height {
    float top;      // the plate's local y (the bottom piece is at 0.5)
    float spacing;  // of the turns: 9/40 of the height
    float tilt;     // degrees: atan2(spacing / 2, 1.2) radians times 60
};

void PrintTo(const Height& h, std::ostream* os) {
    *os << "top at " << h.top;
}

class CoilHeights : public CoilTest, public ::testing::WithParamInterface<Height> {};

// Each physics step the turns stand evenly above the bottom piece, leaning one way and the other,
// and the bottom piece leans against the first; they follow the plate as it moves.
TEST_P(CoilHeights, LaysTheTurnsBetweenBottomAndTop) {
    const Height& h = GetParam();
    Top().setLocalPosition({0, h.top, 0});
    game.StepSeconds(0.05f);
    EXPECT_NEAR(coil->m_Dis, h.spacing, 1e-4f);
    EXPECT_NEAR(coil->m_H, h.spacing / 2, 1e-4f);
    for (size_t i = 0; i < coil->_Springs.size(); ++i) {
        SCOPED_TRACE(i);
        const SceneObject& turn = *coil->_Springs[i];
        EXPECT_NEAR(turn.transform().localPosition().x, 0, 1e-5f);
        EXPECT_NEAR(turn.transform().localPosition().y, 0.5f + (i + 1) * h.spacing, 1e-4f);
        EXPECT_NEAR(TiltOf(turn), i % 2 == 0 ? h.tilt : -h.tilt, 0.05f);
    }
    EXPECT_NEAR(TiltOf(*coil->_SpringLow), -h.tilt, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Heights, CoilHeights,
                         ::testing::Values(Height{4.5f, 0.9f, 21.53f},     // 4 above the bottom
                                           Height{1.5f, 0.225f, 5.61f},    // pressed down
                                           Height{-1.5f, 0.45f, 11.12f}),  // below it: the distance counts
                         [](const auto& info) { return "Top" + std::to_string(info.index); });

// Switched off, the coil stays as it was left.
TEST_F(CoilTest, StaysPutWhileSwitchedOff) {
    game.StepSeconds(0.05f);
    const float laidAt = coil->_Springs[3]->transform().localPosition().y;
    coil->_Open = false;
    Top().setLocalPosition({0, 2, 0});
    game.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(coil->_Springs[3]->transform().localPosition().y, laidAt);
}

}  // namespace
}  // namespace dino::test
