/*
 * Drives a scroll view through press, drag and release handlers and follows the list's vertical
 * offset from frame to frame. The fixture stacks five sprites in a clipped window; content 500
 * units high in a window of 200 leaves offsets from 0 to 300 as the resting range. Drags are given
 * in pixels, and at 1.25 pixels per unit 125 pixels move the list 100 units.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UIFixture.h"
#include "platform/ui/UIDragScrollView.h"
#include "platform/ui/UIScrollView.h"

using namespace dino;

namespace {

// A vertical list: a window 200 units high at the root's centre, five items 100 units high each.
class Scrolling : public test::UITest {
  protected:
    void SetUp() override {
        SceneObject* view = Make("List");
        panel = view->AddComponent<UIPanel>();
        panel->clipping = UIClipping::HardClip;
        panel->SetRect(0, 0, 300, 200);
        scroll = view->AddComponent<UIScrollView>();
        for (int i = 0; i < 5; ++i) {
            // Item centres run from 50 down to -350, so the first item's top edge is at 100, level
            // with the window's top, and the last one's bottom edge is at -400.
            UISprite* item = MakeSprite("Item", view, {0, 50.f - 100.f * static_cast<float>(i), 0});
            item->width = 280;
            item->height = 100;
            items.push_back(item);
        }
        engine.RunFrames(1);
    }
    float offset() const { return scroll->transform().localPosition().y; }
    // A drag of `pixels` (screen y, up positive) spread over `frames` frames.
    void Drag(float pixels, int frames, UIDragScrollView* via = nullptr) {
        // The same handlers are called either on the scroll view itself or on an item's drag
        // component, which passes them on.
        auto target = [&]() -> Script& { return via ? static_cast<Script&>(*via) : *scroll; };
        target().OnPress(true);
        target().OnDragStart();
        for (int i = 0; i < frames; ++i) {
            target().OnDrag({0, pixels / static_cast<float>(frames)});
            engine.RunFrames(1);
        }
    }
    void Release(UIDragScrollView* via = nullptr) {
        Script& t = via ? static_cast<Script&>(*via) : *scroll;
        t.OnDragEnd();
        t.OnPress(false);
    }
    // Returns how many frames passed before the motion ended, counting from 1, or -1 if it was
    // still moving at the limit.
    int FramesUntilStill(int limit) {
        for (int n = 1; n <= limit; ++n) {
            engine.RunFrames(1);
            if (!scroll->isMoving()) return n;
        }
        return -1;
    }

    UIPanel* panel = nullptr;
    UIScrollView* scroll = nullptr;
    std::vector<UISprite*> items;
};

}  // namespace

TEST_F(Scrolling, ContentRestsAtTheTopWithinTheWindow) {
    EXPECT_EQ(scroll->contentBounds(), (Rect{-140, -400, 280, 500}));
    EXPECT_EQ(scroll->ConstrainOffset(), Vector2(0, 0));
    EXPECT_FALSE(scroll->isMoving());
}

TEST_F(Scrolling, ReleasedDragGlidesOnThenStops) {
    Drag(125, 5);  // 125 pixels = 100 units up
    EXPECT_NEAR(offset(), 100, 1e-3);
    // The clip centre moves opposite to the list, cancelling the list's own movement.
    EXPECT_NEAR(panel->clipCenter.y, -100, 1e-3) << "the window stays on screen";
    EXPECT_GT(scroll->velocity().y, 0);
    Release();
    const int frames = FramesUntilStill(200);
    ASSERT_GT(frames, 0) << "the glide never ended";
    EXPECT_GT(offset(), 110) << "momentum carried the list further";
    EXPECT_LE(offset(), 300 + 1e-3) << "but not past its end";
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
    const float rest = offset();
    engine.RunFrames(30);
    EXPECT_EQ(offset(), rest);
    EXPECT_EQ(items[0]->transform().position().y, rest + 50) << "the items move with the list";
}

TEST_F(Scrolling, PulledPastAnEndSpringsBack) {
    Drag(-125, 5);  // down, past the top end: half speed, 50 units
    EXPECT_NEAR(offset(), -50, 1e-3);
    Release();
    ASSERT_GT(FramesUntilStill(120), 0);
    EXPECT_NEAR(offset(), 0, 1e-3) << "back at the top";
    EXPECT_EQ(scroll->ConstrainOffset(), Vector2(0, 0));

    // 750 pixels are 600 units, twice the 300 the list can travel.
    Drag(125 * 6, 10);  // far past the bottom end
    Release();
    ASSERT_GT(FramesUntilStill(200), 0);
    EXPECT_NEAR(offset(), 300, 1e-3) << "the last item rests on the window's bottom edge";
}

TEST_F(Scrolling, ItemsHandTheirDragsOnAndScrollingCanBeTurnedOff) {
    auto* handle = items[2]->gameObject().AddComponent<UIDragScrollView>();
    EXPECT_EQ(handle->target(), scroll);
    Drag(62.5f, 5, handle);
    EXPECT_NEAR(offset(), 50, 1e-3);
    Release(handle);
    // Lets the glide end first, so that leftover momentum cannot change the offset compared below.
    FramesUntilStill(200);

    scroll->canScroll = false;
    const float before = offset();
    Drag(200, 5);
    Release();
    engine.RunFrames(10);
    EXPECT_EQ(offset(), before);
    // Subtracting the current offset makes the relative move end at exactly -80.
    scroll->MoveRelative({0, -80 - before});  // placed past the top end by a script: no spring pulls it back
    engine.RunFrames(30);
    EXPECT_NEAR(offset(), -80, 1e-3);
}
