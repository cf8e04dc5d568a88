/*
 * Checks clouds that drift across a band centred on the camera and wrap to its other edge when
 * they leave it. A wrap draws a new scale, speed and height, and may hide the cloud for a while.
 * As those draws are random, the tests compare them with their limits, or with the cloud's own
 * fields, and work out the band from the camera's aspect.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BehaviourKit.h"
#include "behaviours/CloudSmartMove.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace dino::test {
namespace {

class CloudSmartMoveTest : public BehaviourTest {
  protected:
    CloudSmartMove& PlaceCloud(Vector3 at, float minSpeed = 0.1f, float maxSpeed = 0.5f) {
        SceneObject& go = PlaceSprite("Cloud", at);
        auto* cloud = go.AddComponent<CloudSmartMove>();
        cloud->_MinSpeed = minSpeed;
        cloud->_MaxSpeed = maxSpeed;
        return *cloud;
    }
    // The band after the start's correction of the authored 80 units for this screen.
    float HalfWidth() const { return 80 / 1.3333334f * camera->GetComponent<Camera>()->aspect() / 2; }

    static void ExpectFreshDraws(const CloudSmartMove& c) {
        const Vector3 s = c.transform().localScale();
        EXPECT_GE(s.x, 0.8f);
        EXPECT_LE(s.x, 1.2f);
        EXPECT_EQ(s.x, s.y);
        EXPECT_EQ(s.x, s.z);
        EXPECT_GE(c.m_Speed, c._MinSpeed);
        EXPECT_LE(c.m_Speed, c._MaxSpeed);
        // One is the scale the sprite was placed with, so finding it again would mean that nothing
        // was drawn.
        EXPECT_NE(s.x, 1.f) << "a new scale is drawn on each wrap";
    }
};

// Twenty clouds past the right edge all wrap in the first step; with three in ten hiding, some
// stay out for 3 s and come back at the left edge of wherever the camera is then.
TEST_F(CloudSmartMoveTest, WrappedCloudsRedrawAndHiddenOnesReturnAtTheLeftEdgeAfterThreeSeconds) {
    PlaceCamera(0);
    std::vector<CloudSmartMove*> clouds;
    for (int i = 0; i < 20; ++i) clouds.push_back(&PlaceCloud({60, 0, 3}));
    game.StepFrames(1);
    // On a 16:9 screen this is 80 / 1.3333 * 1.7778 / 2, about 53.3, so the clouds placed at 60
    // were outside the band.
    const float half = HalfWidth();
    std::vector<CloudSmartMove*> hidden;
    for (CloudSmartMove* c : clouds) {
        EXPECT_FLOAT_EQ(c->_MoveWidth, half * 2);
        const Vector3 p = c->transform().position();
        EXPECT_FLOAT_EQ(p.x, -half);
        EXPECT_FLOAT_EQ(p.y, c->m_Y);
        EXPECT_FLOAT_EQ(p.z, 3);
        EXPECT_GE(c->m_Y, -6);
        EXPECT_LE(c->m_Y, 11);
        ExpectFreshDraws(*c);
        // The flag and the renderer must be opposites: a hidden cloud stays in the scene with its
        // sprite switched off.
        EXPECT_EQ(c->m_HideFlag, !c->gameObject().GetComponent<SpriteRenderer>()->enabled());
        if (c->m_HideFlag) hidden.push_back(c);
    }
    // Both groups are needed for the checks to mean something. At three in ten, the chance that
    // none of twenty hides is 0.7 to the power 20, less than one in a thousand.
    ASSERT_GT(hidden.size(), 0u);
    ASSERT_LT(hidden.size(), clouds.size());

    // Moved while the clouds are away, so their return shows which camera position is used: the
    // left edge is now 10 - 53.3 = -43.3, and heights are raised by 2.
    MoveCamera(10, 2);
    game.StepSeconds(2.8f);
    for (CloudSmartMove* c : hidden) {
        EXPECT_TRUE(c->m_HideFlag);
        EXPECT_FLOAT_EQ(c->transform().position().x, -half) << "a hidden cloud does not drift";
    }
    // This brings the time since hiding to about 3.2 s, past the 3 s wait, with some 0.2 s of
    // drift.
    game.StepSeconds(0.4f);
    for (CloudSmartMove* c : hidden) {
        EXPECT_FALSE(c->m_HideFlag);
        EXPECT_TRUE(c->gameObject().GetComponent<SpriteRenderer>()->enabled());
        const Vector3 p = c->transform().position();
        EXPECT_NEAR(p.x, 10 - half, 0.5f * 0.3f) << "at the left edge, drifted at most 0.3 s since";
        EXPECT_GT(p.x, 10 - half);
        EXPECT_FLOAT_EQ(p.y, c->m_Y + 2);
        ExpectFreshDraws(*c);
    }
}

TEST_F(CloudSmartMoveTest, ACloudLeftBehindWrapsToTheRightEdge) {
    PlaceCamera(5, 1);
    CloudSmartMove& c = PlaceCloud({-60, 0, 0});
    game.StepFrames(1);
    // The cloud at -60 is 65 left of the camera, beyond the half width of 53.3, and comes back at
    // 5 + 53.3 = 58.3.
    EXPECT_FLOAT_EQ(c.transform().position().x, 5 + HalfWidth());
    EXPECT_FLOAT_EQ(c.transform().position().y, c.m_Y + 1);
}

TEST_F(CloudSmartMoveTest, DriftsAlongItsOwnRightAxisAtItsSpeed) {
    PlaceCamera(0);
    // Equal limits leave the random draw a single outcome, so the distance after one second is
    // known to be 0.5.
    CloudSmartMove& c = PlaceCloud({0, 1, 0}, 0.5f, 0.5f);
    c.transform().setEulerAngles({0, 0, 180});  // its right points left
    game.StepSeconds(1);
    EXPECT_NEAR(c.transform().position().x, -0.5f, 1e-3f);
    EXPECT_NEAR(c.transform().position().y, 1, 1e-3f);
}

}  // namespace
}  // namespace dino::test
