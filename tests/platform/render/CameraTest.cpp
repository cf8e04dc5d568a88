/*
 * Checks an orthographic camera's conversions between world, screen and viewport points, and the
 * choice of Camera::main. The conversion tests compare worked-out points under different
 * positions, screen sizes, zooms and rotations; the last test switches cameras on and off and asks
 * again after each change.
 */
#include <gtest/gtest.h>

#include "RenderFixtures.h"

using namespace dino;

namespace {

class CameraTest : public test::RenderTest {};

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3) << what;
}

}  // namespace

TEST_F(CameraTest, WorldToScreenPutsTheOriginBottomLeft) {
    Camera* cam = MakeCamera({2, 1});
    ASSERT_FLOAT_EQ(cam->aspect(), 1280.f / 720.f);
    // Half the view's width. The view is 10 units high on 720 pixels, 72 a unit, so 2.5 units
    // above the centre is 360 + 180 = 540.
    const float hw = 5 * 1280.f / 720.f;
    struct Case {
        Vector3 world;
        Vector3 screen;
    } cases[] = {
        {{2, 1, 0}, {640, 360, 10}},            // the centre, 10 units in front
        {{2 - hw, 1 - 5, 0}, {0, 0, 10}},       // bottom-left corner
        {{2 + hw, 1 + 5, 0}, {1280, 720, 10}},  // top-right corner
        {{2, 1 + 2.5f, 5}, {640, 540, 15}},     // a quarter up; z is the distance along the view
    };
    for (const Case& c : cases) {
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, "world to screen");
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, "screen to world");
        Vector3 vp = cam->WorldToViewportPoint(c.world);
        ExpectNear(vp, {c.screen.x / 1280, c.screen.y / 720, c.screen.z}, "viewport");
    }
}

TEST_F(CameraTest, ConversionsFollowScreenSizeZoomAndRotation) {
    Camera* cam = MakeCamera();
    Device::SetScreenSize(800, 800);
    cam->orthographicSize = 2;
    // 4 units on 800 pixels make 200 a unit: x = 400 + 2 * 200 = 800, y = 400 - 2 * 200 = 0.
    ExpectNear(cam->WorldToScreenPoint({2, -2, 0}), {800, 0, 10}, "square screen, size 2");

    // Turned a quarter to the left, the camera's right is the world's up.
    cam->transform().setEulerAngles({0, 0, 90});
    ExpectNear(cam->WorldToScreenPoint({0, 2, 0}), {800, 400, 10}, "rotated");
    const Rect view = cam->ViewRect();
    EXPECT_NEAR(view.width, 4, 1e-4);
    EXPECT_NEAR(view.height, 4, 1e-4);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Created first but without the tag, so it must not be chosen, even when no other camera is
    // left.
    MakeCamera({0, 0}, "Untagged");
    Camera* a = MakeCamera({1, 0});
    Camera* b = MakeCamera({2, 0});
    EXPECT_EQ(Camera::main(), a);
    a->setEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    b->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    a->setEnabled(true);
    EXPECT_EQ(Camera::main(), a);
    DestroyImmediate(&a->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}
