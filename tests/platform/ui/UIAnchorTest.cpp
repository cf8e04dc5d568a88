/*
 * Checks that an anchored object sits at a fixed pixel offset from a screen corner, edge or
 * centre. Anchors are configured first, a frame then places them, and the camera converts their
 * world positions back to screen pixels for comparison.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/ui/UIAnchor.h"

using namespace dino;

namespace {
class Anchors : public test::UITest {};
}  // namespace

TEST_F(Anchors, KeepsItsPlaceOnScreenAcrossResizes) {
    struct Placed {
        UIAnchorSide side;
        Vector2 offset;
        UIAnchor* anchor = nullptr;
    } placed[] = {
        {UIAnchorSide::TopRight, {-20, -10}}, {UIAnchorSide::BottomLeft, {30, 40}},
        {UIAnchorSide::Center, {0, 0}},       {UIAnchorSide::Left, {5, 0}},
        {UIAnchorSide::Bottom, {0, 12}},
    };
    for (Placed& p : placed) {
        p.anchor = Make("Anchored", nullptr, {0, 0, 3})->AddComponent<UIAnchor>();
        p.anchor->side = p.side;
        p.anchor->pixelOffset = p.offset;
    }
    const ScreenSize sizes[] = {{1280, 720}, {2048, 1536}, {720, 1280}};
    for (const ScreenSize s : sizes) {
        Device::OverrideScreenSize(s);
        engine.RunFrames(1);
        for (const Placed& p : placed) {
            // These tables give each side's share of the screen width and height, indexed by the
            // enum's numeric value, so their order must match UIAnchorSide. TopRight reads 1 and
            // 1: at 1280x720 with offset (-20, -10) the object must land on pixel (1260, 710).
            const float fx[] = {0, 0, 0, 0.5f, 1, 1, 1, 0.5f, 0.5f},
                        fy[] = {0, 0.5f, 1, 1, 1, 0.5f, 0, 0, 0.5f};
            const int k = static_cast<int>(p.side);
            const Vector3 screen = camera->WorldToScreenPoint(p.anchor->transform().position());
            const std::string where =
                std::to_string(s.width) + "x" + std::to_string(s.height) + " side " + std::to_string(k);
            EXPECT_NEAR(screen.x, fx[k] * static_cast<float>(s.width) + p.offset.x, 0.05) << where;
            EXPECT_NEAR(screen.y, fy[k] * static_cast<float>(s.height) + p.offset.y, 0.05) << where;
            EXPECT_EQ(p.anchor->transform().position().z, 3) << "z stays";
        }
    }
}

TEST_F(Anchors, LeavesTheObjectAloneUntilSomethingChanges) {
    auto* a = Make("Anchored")->AddComponent<UIAnchor>();
    a->side = UIAnchorSide::Top;
    engine.RunFrames(1);
    a->transform().setPosition({10, 20, 0});  // a script moves it
    // Two frames without a changed anchor field must not pull the object back.
    engine.RunFrames(2);
    EXPECT_EQ(a->transform().position(), Vector3(10, 20, 0));
    // The new offset makes the anchor place the object again, at 720 - 50 = 670.
    a->pixelOffset = {0, -50};
    engine.RunFrames(1);
    EXPECT_NEAR(camera->WorldToScreenPoint(a->transform().position()).y, 720 - 50, 0.05);
}
