/*
 * Checks the pointer-to-offset arithmetic of CameraMove twice: the static Offset on its own over a
 * table of screens, then the component on a live object. The second test feeds a mouse move
 * through the input module and reads the position after two frames, so it also covers the start
 * position being added.
 */
#include <gtest/gtest.h>

#include "harness/HeadlessGame.h"
#include "platform/device/Device.h"
#include "platform/input/InputModule.h"
#include "platform/object/SceneObject.h"
#include "player/camera/CameraMove.h"

namespace dino::test {
namespace {

struct OffsetCase {
    int width, height;
    Vector3 pointer;
    Vector3 offset;
};

class CameraMoveOffsetTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(CameraMoveOffsetTest, CentreByIntegerDivision) {
    const OffsetCase& c = GetParam();
    const Vector3 got = CameraMove::Offset(c.pointer, c.width, c.height);
    EXPECT_NEAR(got.x, c.offset.x, 1e-5f);
    EXPECT_NEAR(got.y, c.offset.y, 1e-5f);
    EXPECT_NEAR(got.z, c.offset.z, 1e-5f);
}

// 1023x767 has its centre at 511, 383, the halves rounded down. On 1280x720 the pointer at 740, 60
// is 100 right of and 300 below 640, 360, giving 1 and -3: 100 pixels to a unit.
INSTANTIATE_TEST_SUITE_P(Screens, CameraMoveOffsetTest,
                         ::testing::Values(OffsetCase{1023, 767, {511, 383, 0}, {0, 0, 0}},
                                           OffsetCase{1024, 768, {512, 384, 0}, {0, 0, 0}},
                                           OffsetCase{1023, 767, {0, 0, 0}, {-5.11f, -3.83f, 0}},
                                           OffsetCase{1280, 720, {740, 60, 0}, {1.0f, -3.0f, 0}}));

TEST(CameraMoveTest, FollowsThePointerFromItsStartPosition) {
    HeadlessGame game;
    Device::OverrideScreenSize(ScreenSize{1023, 767});
    SceneObject* layer = SceneObject::Create("Far Hills");
    layer->transform().setPosition({2, 1, 5});
    layer->AddComponent<CameraMove>();
    // 611 - 511 = 100 and 83 - 383 = -300, so the layer shifts by 1 and -3 from its start at 2, 1.
    InputModule::Find()->InjectMouseMove({611, 83});
    game.StepFrames(2);
    const Vector3 p = layer->transform().position();
    EXPECT_NEAR(p.x, 3, 1e-4f);
    EXPECT_NEAR(p.y, -2, 1e-4f);
    EXPECT_FLOAT_EQ(p.z, 5);
    Device::OverrideScreenSize(std::nullopt);
}

}  // namespace
}  // namespace dino::test
