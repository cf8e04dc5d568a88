// The kit's camera moves: glides stay inside the follow camera's bounds, so handing the camera back
// to the follow never makes it jump; a lent follow target is given back.
#include "interactions/pattern/InteractionCamera.h"

#include <gtest/gtest.h>

#include <limits>

#include "harness/HeadlessGame.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"

namespace dino::test {
namespace {

// A view pinned at y 1.4 between x -10 and 60 (as authored for 4:3; a wider screen narrows them);
// the follow target is "Dino".
constexpr const char* kScene = R"({ "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 1.4, -10],
      "components": [ { "type": "Camera", "orthographicSize": 5 },
                      { "type": "CameraFollow", "_Target": "#dino", "_IsFollow": false,
                        "_MinXAndY": [-10, 1.4], "_MaxXAndY": [60, 1.4] } ] },
    { "id": "dino", "name": "Dino", "position": [3, 0.67] },
    { "name": "Double", "position": [20, 4] } ] })";

class KitCamera : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.LoadSceneText(kScene));
        game.StepFrames(1);
        camera.Bind(CameraFollow::Main());
        ASSERT_TRUE(camera.follow());
        ASSERT_TRUE(camera.follow()->m_Limit);
    }
    Vector3 CameraAt() { return game.Find("Main Camera").transform().position(); }

    HeadlessGame game;
    InteractionCamera camera;
};

// An expected x of -inf or +inf stands for the follow's lower or upper x bound as it corrected them.
constexpr float kLow = -std::numeric_limits<float>::infinity();
constexpr float kHigh = std::numeric_limits<float>::infinity();

struct GlideCase {
    Vector3 to;
    Vector2 expected;
};

class KitCameraGlide : public KitCamera, public ::testing::WithParamInterface<GlideCase> {};

TEST_P(KitCameraGlide, StopsAtTheBounds) {
    ASSERT_TRUE(camera.Glide(GetParam().to, 0.2f));
    game.StepSeconds(0.3f);
    const Vector3 at = CameraAt();
    float x = GetParam().expected.x;
    if (x == kLow) x = camera.follow()->_MinXAndY.x;
    if (x == kHigh) x = camera.follow()->_MaxXAndY.x;
    EXPECT_NEAR(at.x, x, 1e-4f);
    EXPECT_NEAR(at.y, GetParam().expected.y, 1e-4f);
    EXPECT_FLOAT_EQ(at.z, -10) << "the camera's own z";
}

INSTANTIATE_TEST_SUITE_P(Points, KitCameraGlide,
                         ::testing::Values(GlideCase{{5, 0.67f, 0}, {5, 1.4f}},  // below the pinned height
                                           GlideCase{{-30, 1.4f, 0}, {kLow, 1.4f}},  // left of the bounds
                                           GlideCase{{80, 9, 0}, {kHigh, 1.4f}},    // right of and above them
                                           GlideCase{{12, 1.4f, 0}, {12, 1.4f}}));  // inside

// Following again after a glide to the dinosaur's point does not move the camera at all.
TEST_F(KitCamera, FollowingAfterAGlideDoesNotJump) {
    camera.Glide(game.Find("Dino").transform().position(), 0.2f);
    game.StepSeconds(0.3f);
    const Vector3 before = CameraAt();
    camera.SetFollow(true);
    game.StepFrames(1);
    EXPECT_NEAR(CameraAt().y, before.y, 1e-4f);
    EXPECT_NEAR(CameraAt().x, before.x, 1e-4f);
}

TEST_F(KitCamera, ALentFollowTargetIsGivenBack) {
    Transform& dino = game.Find("Dino").transform();
    Transform& dbl = game.Find("Double").transform();
    camera.FollowInstead(dbl);
    camera.FollowInstead(dino);  // lent twice: the first owner still comes back
    EXPECT_EQ(camera.follow()->_Target.get(), &dino);
    camera.FollowInstead(dbl);
    camera.RestoreTarget();
    EXPECT_EQ(camera.follow()->_Target.get(), &dino);
}

}  // namespace
}  // namespace dino::test
