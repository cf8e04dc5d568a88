/*
 * Checks what widgets draw, in what order, and when they are hidden or no longer tracked. DrawOne
 * calls a widget's Draw directly and reduces the vertices to a box in pixels and texture
 * coordinates, while ordering and visibility are read after a frame has run. Expected pixels
 * follow from the fixture's 1280x720 screen: layout (0, 0) is pixel (640, 360), and one unit is
 * 1.25 pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UIFixture.h"
#include "platform/reflect/Registry.h"
#include "platform/render/DrawContext.h"
#include "platform/render/GeometryBatch.h"

using namespace dino;

namespace {

class Widgets : public test::UITest {
  protected:
    // The screen-pixel box of what one widget draws this frame (none: empty).
    struct Drawn {
        size_t vertices = 0;
        // Minima start high and maxima low, so the first vertex replaces them. If nothing is drawn
        // they keep these values, so check vertices before using the box.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        float u0 = 1e9f, u1 = -1e9f, v0 = 1e9f, v1 = -1e9f;
    };
    Drawn DrawOne(const UIWidget& w) {
        GeometryBatch batch;  // never begun: nothing reaches a renderer, the vertices stay readable
        // The context maps to pixels whose y counts down from the top, unlike WorldToScreenPoint,
        // where y counts up.
        DrawContext ctx{batch, camera->WorldToPixel(1280, 720), root->pixelsPerUnit()};
        w.Draw(ctx);
        Drawn d;
        d.vertices = batch.vertices().size();
        for (const DrawVertex& v : batch.vertices()) {
            d.x0 = std::min(d.x0, v.x), d.x1 = std::max(d.x1, v.x);
            d.y0 = std::min(d.y0, v.y), d.y1 = std::max(d.y1, v.y);
            d.u0 = std::min(d.u0, v.u), d.u1 = std::max(d.u1, v.u);
            d.v0 = std::min(d.v0, v.v), d.v1 = std::max(d.v1, v.v);
        }
        return d;
    }
};

}  // namespace

TEST_F(Widgets, AlphaMultipliesDownThroughWidgetsAndPanels) {
    UIPanel* outer = MakePanel("Outer", 0);
    UIPanel* inner = MakePanel("Inner", 1, &outer->gameObject());
    UISprite* frame = MakeSprite("Frame", &inner->gameObject());
    UISprite* icon = MakeSprite("Icon", &frame->gameObject());
    outer->alpha = 0.5f;
    inner->alpha = 0.8f;
    frame->alpha = 0.5f;
    icon->color.a = 0.5f;
    icon->alpha = 0.5f;
    EXPECT_FLOAT_EQ(frame->finalAlpha(), 0.5f * 0.8f * 0.5f);
    // Two panels, the parent sprite, the icon's colour and the icon's own alpha each contribute a
    // factor: 0.5 * 0.8 * 0.5 * 0.5 * 0.5 = 0.05.
    EXPECT_FLOAT_EQ(icon->finalAlpha(), 0.5f * 0.8f * 0.5f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(inner->finalAlpha(), 0.4f);

    // The tween library finds `alpha` by reflection on widgets and panels alike.
    for (Component* c : {static_cast<Component*>(outer), static_cast<Component*>(icon)}) {
        const FieldInfo* f = c->type()->FindField("alpha");
        ASSERT_NE(f, nullptr) << c->typeName();
        EXPECT_EQ(f->codec->kind(), FieldKind::Float);
    }
    // Zero on the outermost panel makes the whole product zero for the icon three levels below.
    ASSERT_TRUE(SetFieldJson(*outer, "alpha", "0"));
    EXPECT_FLOAT_EQ(icon->finalAlpha(), 0);
    EXPECT_EQ(DrawOne(*icon).vertices, 0u) << "fully transparent draws nothing";
}

TEST_F(Widgets, DrawOrderIsPanelDepthThenWidgetDepth) {
    UIPanel* front = MakePanel("Front", 2);
    UIPanel* back = MakePanel("Back", 1);
    UISprite* f5 = MakeSprite("f5", &front->gameObject());
    UISprite* fm3 = MakeSprite("f-3", &front->gameObject());
    UISprite* b9 = MakeSprite("b9", &back->gameObject());
    UISprite* b0 = MakeSprite("b0", &back->gameObject());
    f5->depth = 5;
    fm3->depth = -3;
    b9->depth = 9;
    b0->depth = 0;
    engine.RunFrames(1);
    using Order = std::vector<const Renderer*>;
    // Back has panel depth 1 and Front 2, so b9 is drawn before fm3 although its widget depth of 9
    // is higher than -3.
    EXPECT_EQ(render->DrawOrder(*camera), (Order{b0, b9, fm3, f5}));

    // Fields are read every frame, as an animation or a data file writes them.
    ASSERT_TRUE(SetFieldJson(*front, "depth", "0"));
    b0->depth = 20;
    engine.RunFrames(1);
    // Front's depth of 0 is now below Back's 1, so its widgets come first; within Back, b0 at 20
    // moves behind b9 in the list and so is drawn over it.
    EXPECT_EQ(render->DrawOrder(*camera), (Order{fm3, f5, b9, b0}));

    // A panel's sorting order places its widgets among other renderers of the same camera.
    back->sortingOrder = 100;
    engine.RunFrames(1);
    // Numbering starts at the panel's sorting order and follows depth: b9 at 9 gets 100, b0 at 20
    // gets 101.
    EXPECT_EQ(b9->sortingOrder, 100);
    EXPECT_EQ(b0->sortingOrder, 101);
    EXPECT_EQ(render->DrawOrder(*camera), (Order{fm3, f5, b9, b0}));
}

TEST_F(Widgets, WidgetOutsideAnyPanelKeepsItsSortingOrder) {
    UISprite* loose = MakeSprite("Loose", nullptr);
    loose->sortingOrder = 42;
    loose->depth = -100;
    UISprite* grouped = MakeSprite("Grouped", &MakePanel("P", 0)->gameObject());
    engine.RunFrames(1);
    EXPECT_EQ(loose->sortingOrder, 42);
    // Outside a panel the depth of -100 does not count; the sorting order of 42 puts the sprite
    // after the grouped one.
    EXPECT_EQ(render->DrawOrder(*camera), (std::vector<const Renderer*>{grouped, loose}));
}

TEST_F(Widgets, SpriteDrawsItsAtlasRegionAtItsRectangle) {
    UISprite* s = MakeSprite("Icon", nullptr, {100, 0, 0}, "right");
    s->MakePixelPerfect();
    EXPECT_EQ(s->width, 32);
    EXPECT_EQ(s->height, 32);
    s->width = 80;
    s->height = 40;
    // With pivot (0, 0) the position is the lower-left corner. Since pixel y counts down, growing
    // up by 50 pixels gives y from 310 to 360.
    s->pivot = {0, 0};
    const Drawn d = DrawOne(*s);
    ASSERT_EQ(d.vertices, 4u);
    // Layout (100, 0) is pixel (640 + 125, 360); 80x40 units are 100x50 pixels, growing up and right.
    EXPECT_NEAR(d.x0, 765, 0.01);
    EXPECT_NEAR(d.x1, 865, 0.01);
    EXPECT_NEAR(d.y0, 310, 0.01);
    EXPECT_NEAR(d.y1, 360, 0.01);
    // \"right\" starts at x 32 of a 64-pixel texture, so u runs from 0.5 to 1.
    EXPECT_FLOAT_EQ(d.u0, 0.5f);
    EXPECT_FLOAT_EQ(d.u1, 1);
    EXPECT_FLOAT_EQ(d.v0, 0);
    EXPECT_FLOAT_EQ(d.v1, 1);

    s->spriteName = "no such sprite";
    EXPECT_EQ(DrawOne(*s).vertices, 0u);
    EXPECT_EQ(s->spriteRect(), nullptr);
}

TEST_F(Widgets, ClippingCutsWidgetsAtThePanelRectangle) {
    UIPanel* p = MakePanel("Window", 0);
    p->transform().setLocalPosition({-200, 0, 0});
    p->clipping = UIClipping::HardClip;
    p->SetRect(0, 0, 100, 100);  // layout x -250..-150, y -50..50
    UISprite* inside = MakeSprite("Inside", &p->gameObject(), {0, 0, 0});
    // Positions are relative to the panel at x -200, so this sprite is centred on the window's
    // right edge at -150.
    UISprite* across = MakeSprite("Across", &p->gameObject(), {50, 0, 0});
    // Its centre is at layout x 100, pixel 765, which is well within the screen; the panel's
    // clipping alone hides it.
    UISprite* outside = MakeSprite("Outside", &p->gameObject(), {300, 0, 0});
    for (UISprite* s : {inside, across, outside}) s->width = s->height = 40;
    engine.RunFrames(1);

    EXPECT_TRUE(inside->isVisible());
    EXPECT_TRUE(across->isVisible());
    EXPECT_FALSE(outside->isVisible()) << "on screen, but clipped away";
    EXPECT_EQ(DrawOne(*outside).vertices, 0u);

    // "Across" spans layout x -170..-130; the window ends at -150 (pixel 640 - 187.5 = 452.5).
    const Drawn d = DrawOne(*across);
    // A cut shape need not have four corners, so just the least that forms a triangle is required.
    ASSERT_GE(d.vertices, 3u);
    EXPECT_NEAR(d.x0, 640 - 170 * 1.25f, 0.01);
    EXPECT_NEAR(d.x1, 452.5f, 0.01);
    EXPECT_NEAR(d.u0, 0, 1e-5);
    // \"left\" covers u from 0 to 0.5, and the cut keeps the first half of it, up to 0.25.
    EXPECT_NEAR(d.u1, 0.25f, 1e-5) << "texture coordinates are cut with it (half of the left half)";

    const Drawn whole = DrawOne(*inside);
    EXPECT_NEAR(whole.x1 - whole.x0, 50, 0.01) << "a widget inside is untouched";

    p->clipping = UIClipping::None;
    // isVisible() is compared after a frame, which applies the changed clipping.
    engine.RunFrames(1);
    EXPECT_TRUE(outside->isVisible());
}

TEST_F(Widgets, TextureWidgetTakesAPictureMadeAtRunTime) {
    UITexture* t = Make("Banner")->AddComponent<UITexture>();
    EXPECT_EQ(DrawOne(*t).vertices, 0u) << "no picture yet";
    t->mainTexture = Texture::Solid(Color::White(), 300, 120);
    t->MakePixelPerfect();
    EXPECT_EQ(t->width, 300);
    EXPECT_EQ(t->height, 120);
    const Drawn d = DrawOne(*t);
    // 300 units at 1.25 pixels each are 375 pixels; 120 units are 150.
    EXPECT_NEAR(d.x1 - d.x0, 375, 0.01);
    EXPECT_NEAR(d.y1 - d.y0, 150, 0.01);
}

TEST_F(Widgets, ModuleForgetsDestroyedAndDisabledWidgets) {
    UISprite* a = MakeSprite("A", nullptr);
    UISprite* b = MakeSprite("B", nullptr);
    engine.RunFrames(1);
    EXPECT_EQ(ui->trackedCount(), 2u);
    // The sprite goes with its object, so a must not be used after this line.
    World::current->DestroyImmediate(&a->gameObject());
    b->setEnabled(false);
    engine.RunFrames(1);
    EXPECT_EQ(ui->trackedCount(), 0u);
    b->setEnabled(true);
    engine.RunFrames(1);
    EXPECT_EQ(ui->trackedCount(), 1u);
}
