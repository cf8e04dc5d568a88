#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

#include "harness/HeadlessGame.h"
#include "platform/device/Device.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"
#include "player/camera/CameraFollow.h"

namespace dino::test {
namespace {

struct FollowSetup {
    Vector2 min, max;
    ScreenSize screen{1024, 768};
    float size = 5;
    float xSmooth = 100, ySmooth = 100;  // on the target from the first frame
    Vector3 cameraAt{0, 0, -10};
};

class CameraFollowTest : public ::testing::Test {
  protected:
    ~CameraFollowTest() override { Device::OverrideScreenSize(std::nullopt); }

    // The main camera with a follow script, authored before it wakes (as a scene file does), aimed
    // at a "Player" object at `targetAt`.
    CameraFollow& Place(const FollowSetup& s, Vector3 targetAt = {}) {
        Device::OverrideScreenSize(s.screen);
        target = SceneObject::Create("Player");
        target->transform().setPosition(targetAt);
        auto cam = std::make_unique<SceneObject>("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition(s.cameraAt);
        cam->AddComponent<Camera>()->orthographicSize = s.size;
        auto* follow = cam->AddComponent<CameraFollow>();
        follow->_MinXAndY = s.min;
        follow->_MaxXAndY = s.max;
        follow->_XSmooth = s.xSmooth;
        follow->_YSmooth = s.ySmooth;
        follow->_Target = &target->transform();
        camera = World::current->Place(std::move(cam));
        return *follow;
    }
    Vector3 CameraAt() const { return camera->transform().position(); }

    HeadlessGame game;
    SceneObject* target = nullptr;
    SceneObject* camera = nullptr;
};

struct BoundsCase {
    const char* what;
    FollowSetup setup;
    bool limit;
    float minX, maxX;  // after the correction
};

class CameraBoundsTest : public CameraFollowTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(CameraBoundsTest, WakeUpCorrectsTheHorizontalBoundsForTheScreenShape) {
    const BoundsCase& c = GetParam();
    CameraFollow& f = Place(c.setup);
    EXPECT_EQ(f.m_Limit, c.limit);
    EXPECT_NEAR(f._MinXAndY.x, c.minX, 1e-4f);
    EXPECT_NEAR(f._MaxXAndY.x, c.maxX, 1e-4f);
    EXPECT_FLOAT_EQ(f._MinXAndY.y, c.setup.min.y) << "y bounds are never corrected";
    EXPECT_FLOAT_EQ(f._MaxXAndY.y, c.setup.max.y);
    EXPECT_EQ(CameraFollow::Main(), &f);
}

constexpr float kWide = (16.f / 9.f - 4.f / 3.f) * 5;  // ~2.22 on a 16:9 screen at size 5
constexpr float kTall = (0.75f - 4.f / 3.f) * 5;       // negative: a narrow screen shows less

INSTANTIATE_TEST_SUITE_P(
    Bounds, CameraBoundsTest,
    ::testing::Values(
        BoundsCase{
            "16:9 narrows each side", {{-20, -1}, {20, 4}, {1920, 1080}}, true, -20 + kWide, 20 - kWide},
        BoundsCase{"4:3 as authored", {{-20, -1}, {20, 4}, {1024, 768}}, true, -20, 20},
        BoundsCase{"3:4 widens", {{-20, -1}, {20, 4}, {768, 1024}}, true, -20 + kTall, 20 - kTall},
        BoundsCase{"both unset: no limit", {{0, 0}, {0, 0}, {1920, 1080}}, false, 0, 0},
        BoundsCase{
            "only the upper set still limits", {{0, 0}, {30, 2}, {1920, 1080}}, true, kWide, 30 - kWide},
        BoundsCase{
            "only the lower set still limits", {{-30, -2}, {0, 0}, {1920, 1080}}, true, -30 + kWide, -kWide}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(CameraFollowTest, StaysAtTheLowerBoundWhileTheTargetIsLeftOfIt) {
    Place({.min = {-10, -2}, .max = {10, 5}, .screen = {1920, 1080}}, {-50, -40, 0});
    game.StepFrames(3);
    EXPECT_NEAR(CameraAt().x, -10 + kWide, 1e-4f);
    EXPECT_FLOAT_EQ(CameraAt().y, -2);
    EXPECT_FLOAT_EQ(CameraAt().z, -10) << "z is never written";
    target->transform().setPosition({50, 40, 0});
    game.StepFrames(1);
    EXPECT_NEAR(CameraAt().x, 10 - kWide, 1e-4f);
    EXPECT_FLOAT_EQ(CameraAt().y, 5);
}

TEST_F(CameraFollowTest, WithoutLimitTheCameraSitsOnTheTargetPlusOffsets) {
    CameraFollow& f = Place({}, {-500, 300, 7});
    f._XOffset = 1.5f;
    f._YOffset = -2;
    game.StepFrames(2);
    EXPECT_FLOAT_EQ(CameraAt().x, -498.5f);
    EXPECT_FLOAT_EQ(CameraAt().y, 298);
    EXPECT_FLOAT_EQ(CameraAt().z, -10);
}

// The factor is the time since the game started times the rate, so the axes reach the target at
// 1/rate seconds whatever the frame rate.
TEST_F(CameraFollowTest, EasesInByTheTimeSinceStartThenSitsOnTheTarget) {
    Place({.xSmooth = 0.5f, .ySmooth = 2}, {10, 10, 0});
    game.StepFrames(1);
    const float t1 = Time::time();
    ASSERT_GT(t1, 0);
    EXPECT_NEAR(CameraAt().x, 10 * t1 * 0.5f, 1e-5f) << "one step from 0 by the factor t * smooth";
    EXPECT_NEAR(CameraAt().y, 10 * t1 * 2, 1e-5f);
    game.StepSeconds(0.6f);  // y's factor has reached 1, x's has not
    EXPECT_FLOAT_EQ(CameraAt().y, 10);
    EXPECT_LT(CameraAt().x, 10.f) << "x still eases";
    game.StepSeconds(1.5f);  // past 1 / 0.5 s
    target->transform().setPosition({-3, 4, 0});
    game.StepFrames(1);
    EXPECT_FLOAT_EQ(CameraAt().x, -3) << "no easing once the factor is 1";
    EXPECT_FLOAT_EQ(CameraAt().y, 4);
}

// The offsets are part of where the view eases to: added after the easing, they were added again
// every frame while it eased, and the view drifted past the target during the first second.
TEST_F(CameraFollowTest, WhileEasingInTheViewNeverPassesTheTargetPlusOffsets) {
    CameraFollow& f = Place({.xSmooth = 1, .ySmooth = 1}, {0, 0, 0});
    f._XOffset = 0.5f;
    f._YOffset = 0.73f;
    float highest = -1e9f, furthest = -1e9f;
    for (int i = 0; i < 60; ++i) {
        game.StepFrames(1);
        highest = std::max(highest, CameraAt().y);
        furthest = std::max(furthest, CameraAt().x);
    }
    EXPECT_LE(highest, 0.73f + 1e-4f);
    EXPECT_LE(furthest, 0.5f + 1e-4f);
    EXPECT_NEAR(CameraAt().y, 0.73f, 1e-4f) << "on the target plus the offset once eased in";
}

TEST_F(CameraFollowTest, FollowingOffLeavesTheCameraWhereItWasPut) {
    CameraFollow& f = Place({}, {10, 10, 0});
    game.StepFrames(1);
    f._IsFollow = false;
    camera->transform().setPosition({-4, 2, -10});
    game.StepFrames(3);
    EXPECT_EQ(CameraAt(), (Vector3{-4, 2, -10}));
    f._IsFollow = true;
    game.StepFrames(1);
    EXPECT_EQ(CameraAt(), (Vector3{10, 10, -10}));
}

// A window resized to another shape moves the bounds by the change, from wherever they are now: the
// same as a wake-up on the new shape would have made them.
TEST_F(CameraFollowTest, AScreenThatChangesShapeCorrectsTheBoundsAgain) {
    CameraFollow& f = Place({.min = {-20, -1}, .max = {20, 4}, .screen = {1024, 768}}, {-50, 0, 0});
    game.StepFrames(1);
    EXPECT_NEAR(f._MinXAndY.x, -20, 1e-4f);
    const struct {
        ScreenSize screen;
        float minX, maxX;
    } shapes[] = {{{1920, 1080}, -20 + kWide, 20 - kWide},
                  {{768, 1024}, -20 + kTall, 20 - kTall},
                  {{1024, 768}, -20, 20}};
    for (const auto& s : shapes) {
        Device::OverrideScreenSize(s.screen);
        game.StepFrames(1);
        EXPECT_NEAR(f._MinXAndY.x, s.minX, 1e-4f) << s.screen.width << "x" << s.screen.height;
        EXPECT_NEAR(f._MaxXAndY.x, s.maxX, 1e-4f) << s.screen.width << "x" << s.screen.height;
        EXPECT_NEAR(CameraAt().x, s.minX, 1e-4f) << "the view keeps to the new bounds at once";
    }
}

// As a level authors it: the fields by name, the correction applied at wake-up after they are read.
TEST_F(CameraFollowTest, ALevelFileSetsTheFieldsBeforeWakeUp) {
    Device::OverrideScreenSize(ScreenSize{1920, 1080});
    ASSERT_TRUE(game.LoadSceneText(R"({ "objects": [
        { "id": "player", "name": "Player", "position": [3, 2, 0] },
        { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
          "components": [ { "type": "Camera", "orthographicSize": 5 },
                          { "type": "CameraFollow", "_Target": "#player", "_MinXAndY": [-20, 0],
                            "_MaxXAndY": [20, 8], "_YOffset": 1, "_XSmooth": 50, "_YSmooth": 50 } ] } ] })"));
    CameraFollow* f = CameraFollow::Main();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->m_Limit);
    EXPECT_NEAR(f->_MaxXAndY.x, 20 - kWide, 1e-4f);
    game.StepFrames(3);
    EXPECT_EQ(f->transform().position(), (Vector3{3, 3, -10}));
}

}  // namespace
}  // namespace dino::test
