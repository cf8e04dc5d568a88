/*
 * Checks the scaling between layout units and screen pixels, and how a template is copied into the
 * UI. The scaling test sets a screen size and a style, runs a frame and compares the root's
 * numbers with the camera's view. The copying test builds a detached tree, gives it to a template
 * and inspects the clone.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/scene/Template.h"

using namespace dino;

namespace {

class UIRootScaling : public test::UITest {};

}  // namespace

TEST_F(UIRootScaling, LayoutFillsTheScreenForEachStyle) {
    struct Case {
        int w, h;
        UIScalingStyle style;
        // FixedWidth holds 1024 units across: 1280/1024 = 1.25 pixels per unit, and 720/1.25 = 576
        // units high. FixedHeight holds 768 units up: 720/768 = 0.9375, and 1280/0.9375 = 1365.333
        // units wide.
        float height, width, ppu;
    } cases[] = {
        {1280, 720, UIScalingStyle::FixedWidth, 576, 1024, 1.25f},
        {1024, 768, UIScalingStyle::FixedWidth, 768, 1024, 1},
        {2048, 1536, UIScalingStyle::FixedWidth, 768, 1024, 2},
        {720, 1280, UIScalingStyle::FixedWidth, 1820.444f, 1024, 0.703125f},
        {1280, 720, UIScalingStyle::FixedHeight, 768, 1365.333f, 0.9375f},
        {2560, 1440, UIScalingStyle::FixedHeight, 768, 1365.333f, 1.875f},
    };
    for (const Case& c : cases) {
        Device::OverrideScreenSize(ScreenSize{c.w, c.h});
        root->scalingStyle = c.style;
        engine.RunFrames(1);
        const std::string where = std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_NEAR(root->activeHeight(), c.height, 0.01) << where;
        EXPECT_NEAR(root->activeWidth(), c.width, 0.01) << where;
        EXPECT_NEAR(root->pixelsPerUnit(), c.ppu, 1e-4) << where;
        EXPECT_NEAR(camera->orthographicSize, c.height / 2, 0.01) << where;
        // The layout's right edge is the screen's right edge, its top the screen's top.
        const Vector3 corner = camera->WorldToScreenPoint({c.width / 2, c.height / 2, 0});
        // In the first case layout point (512, 288) must land on pixel (1280, 720).
        EXPECT_NEAR(corner.x, c.w, 0.05) << where;
        EXPECT_NEAR(corner.y, c.h, 0.05) << where;
    }
}

TEST_F(UIRootScaling, AddChildTakesTheParentLayerAndAResetPose) {
    auto tree = std::make_unique<SceneObject>("Dialog");
    // The root gets a position, rotation and scale far from the defaults, so the checks can tell a
    // reset pose from a copied one.
    tree->transform().setLocalPosition({300, -40, 2});
    tree->transform().setLocalEulerAngles({0, 0, 30});
    tree->transform().setLocalScale({2, 2, 1});
    auto button = std::make_unique<SceneObject>("Button");
    button->transform().setLocalPosition({10, 20, 0});
    button->AttachDetached(std::make_unique<UISprite>());
    tree->AddChildDetached(std::move(button));
    // The template takes ownership of the tree, and tree is null from here on.
    Template dialog(std::move(tree));

    SceneObject* panel = Make("Panel", nullptr, {50, 60, 0});
    SceneObject* copy = UIRoot::AddChild(*panel, dialog);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Dialog(Clone)");
    EXPECT_EQ(copy->parent(), panel);
    EXPECT_EQ(copy->layer(), uiLayer);
    SceneObject* child = copy->FindChild("Button");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->layer(), uiLayer) << "the whole copy takes the layer";
    // The position is local, so the copy sits on the panel's own origin at (50, 60), not at the
    // template's (300, -40, 2).
    EXPECT_EQ(copy->transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_NEAR(copy->transform().localEulerAngles().z, 0, 1e-4);
    EXPECT_EQ(copy->transform().localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(child->transform().localPosition(), Vector3(10, 20, 0)) << "inside the copy, poses are kept";
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(dialog.root().layer(), 0) << "the template itself is untouched";
    EXPECT_EQ(UIRoot::current(), root);
}
