/*
 * Runs GUI calls inside real frames and checks the commands the module kept from the last pass,
 * without drawing a picture. Most tests hand a lambda to Pass for one frame; those that need
 * touches set probe->draw themselves and run several frames, so the same GUI code is called again
 * while input changes. Touches are given in GUI coordinates and converted by Screen before they
 * are injected. The last test uses an engine with no GUI module at all.
 */
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "platform/render/Texture.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/UIFont.h"

using namespace dino;
using test::GuiTest;

namespace {

const Color kWhiteHalf{1, 1, 1, 0.5f};

TEST_F(GuiTest, FullScreenTextureIsCollectedAndDroppedAfterItsPass) {
    auto tex = Texture::Solid(Color::White());
    Pass([&] { Gui::DrawTexture(Gui::screenRect(), tex, kWhiteHalf); });
    ASSERT_EQ(gui->lastPass().size(), 1u);
    const GuiCommand& c = gui->lastPass()[0];
    EXPECT_EQ(c.kind, GuiCommand::Kind::Texture);
    EXPECT_EQ(c.rect, (Rect{0, 0, 1280, 720}));
    EXPECT_EQ(c.clip, (Rect{0, 0, 1280, 720}));
    EXPECT_EQ(c.color, kWhiteHalf);
    EXPECT_EQ(c.texture, tex);
    // The finished pass has moved on to lastPass, so nothing is left waiting to be drawn a second
    // time.
    EXPECT_TRUE(gui->pending().empty());

    Pass(nullptr);
    EXPECT_TRUE(gui->lastPass().empty()) << "an immediate-mode draw lasts one pass";
}

TEST_F(GuiTest, SmallerDepthDrawsOnTop) {
    auto a = Texture::Solid(Color::White()), b = Texture::Solid(Color::Black()),
         c = Texture::Solid(Color::Clear());
    Pass([&] {
        Gui::SetDepth(-10);  // issued first, still drawn last
        Gui::DrawTexture({0, 0, 10, 10}, a);
        Gui::SetDepth(5);
        Gui::DrawTexture({0, 0, 10, 10}, b);
        Gui::SetDepth(0);
        Gui::DrawTexture({0, 0, 10, 10}, c);
    });
    // lastPass is in drawing order, largest depth first: 5 (b), 0 (c), then -10 (a), which ends up
    // on top whatever order the calls came in.
    ASSERT_EQ(gui->lastPass().size(), 3u);
    EXPECT_EQ(gui->lastPass()[0].texture, b);
    EXPECT_EQ(gui->lastPass()[1].texture, c);
    EXPECT_EQ(gui->lastPass()[2].texture, a);
    Pass([&] { EXPECT_EQ(Gui::depth(), 0) << "each pass starts at depth 0"; });
}

TEST_F(GuiTest, ScrollViewMovesAndClipsItsContent) {
    auto tex = Texture::Solid(Color::White());
    const Rect view{100, 100, 200, 100};
    const Rect content{0, 0, 200, 400};
    Vector2 got;
    Pass([&] {
        got = Gui::BeginScrollView(view, {0, 50}, content);
        Gui::DrawTexture({0, 0, 200, 40}, tex);    // screen y 50..90: above the view
        Gui::DrawTexture({0, 40, 200, 40}, tex);   // 90..130: partly inside
        Gui::DrawTexture({10, 100, 50, 20}, tex);  // 150..170: inside
        Gui::DrawTexture({0, 200, 200, 40}, tex);  // 250..290: below
        Gui::EndScrollView();
        Gui::DrawTexture({0, 0, 10, 10}, tex);  // after the view: the whole screen again
    });
    EXPECT_EQ(got, (Vector2{0, 50}));
    const auto& cmds = gui->lastPass();
    ASSERT_EQ(cmds.size(), 3u);
    // Content y 40 lands at 100 + 40 - 50 = 90. The rect keeps its full size although its top is
    // above the view; the cutting is left to clip. Draws wholly outside the view issue no command,
    // so only three of the five remain.
    EXPECT_EQ(cmds[0].rect, (Rect{100, 90, 200, 40}));
    EXPECT_EQ(cmds[0].clip, view);
    EXPECT_EQ(cmds[1].rect, (Rect{110, 150, 50, 20}));
    EXPECT_EQ(cmds[1].clip, view);
    EXPECT_EQ(cmds[2].rect, (Rect{0, 0, 10, 10}));
    EXPECT_EQ(cmds[2].clip, Gui::screenRect());
    EXPECT_TRUE(warnings.empty());
}

TEST_F(GuiTest, ScrollPositionIsClampedToTheContent) {
    struct Case {
        // The furthest scroll is content size minus view size: 400 - 100 = 300 down and 200 - 200
        // = 0 across. Asking for 1000 gives 300, and an x of 40 falls back to 0.
        Vector2 asked, want;
    } cases[] = {{{0, 1000}, {0, 300}}, {{-5, -5}, {0, 0}}, {{40, 120}, {0, 120}}};
    for (const Case& c : cases) {
        Vector2 got;
        Pass([&] {
            got = Gui::BeginScrollView({0, 0, 200, 100}, c.asked, {0, 0, 200, 400});
            Gui::EndScrollView();
        });
        EXPECT_EQ(got, c.want) << c.asked.x << "," << c.asked.y;
    }
}

TEST_F(GuiTest, NestedViewsClipToBoth) {
    auto tex = Texture::Solid(Color::White());
    Pass([&] {
        Gui::BeginScrollView({0, 0, 100, 100}, {}, {0, 0, 100, 100});
        Gui::BeginScrollView({50, 50, 100, 100}, {}, {0, 0, 100, 100});
        Gui::DrawTexture({0, 0, 20, 20}, tex);
        Gui::DrawTexture({60, 60, 20, 20}, tex);  // at 110..130: outside the outer view
        Gui::EndScrollView();
        Gui::EndScrollView();
    });
    ASSERT_EQ(gui->lastPass().size(), 1u);
    EXPECT_EQ(gui->lastPass()[0].rect, (Rect{50, 50, 20, 20}));
    // The inner view spans 50 to 150 and the outer one 0 to 100, so what they share is 50 to 100
    // on both axes.
    EXPECT_EQ(gui->lastPass()[0].clip, (Rect{50, 50, 50, 50}));
}

TEST_F(GuiTest, DraggingAFingerScrollsTheView) {
    Vector2 scroll;
    // The caller keeps the scroll position: every pass hands in the last result and stores the new
    // one. Without that the drag would start from zero in each frame.
    probe->draw = [&] {
        scroll = Gui::BeginScrollView({0, 0, 400, 300}, scroll, {0, 0, 400, 1000});
        Gui::EndScrollView();
    };
    input->InjectTouchDown(0, Screen({200, 250}));
    engine.RunFrames(1);
    input->InjectTouchMove(0, Screen({200, 210}));  // 40 pixels up the screen
    engine.RunFrames(1);
    EXPECT_EQ(scroll, (Vector2{0, 40})) << "the content follows the finger up";
    input->InjectTouchMove(0, Screen({200, 230}));
    engine.RunFrames(1);
    EXPECT_EQ(scroll, (Vector2{0, 20}));
    input->InjectTouchUp(0, Screen({200, 230}));
    // Lifting the finger leaves the position alone, and the extra frame shows that the content
    // does not glide on.
    engine.RunFrames(2);
    EXPECT_EQ(scroll, (Vector2{0, 20}));

    // A finger that lands outside the view does not scroll it.
    input->InjectTouchDown(0, Screen({600, 250}));
    engine.RunFrames(1);
    // The finger moves into the view here, but where it landed decides whether it scrolls.
    input->InjectTouchMove(0, Screen({300, 100}));
    engine.RunFrames(1);
    EXPECT_EQ(scroll, (Vector2{0, 20}));
}

TEST_F(GuiTest, ButtonReportsATapInsideIt) {
    int clicks = 0;
    // Button returns true in the pass that reports the tap, so adding up the results also catches
    // a tap reported twice.
    probe->draw = [&] { clicks += Gui::Button({100, 100, 200, 60}, "OK"); };
    struct Tap {
        Vector2 down, up;
        int want;
    } taps[] = {
        {{150, 120}, {155, 125}, 1},  // lands and lifts inside
        {{150, 120}, {400, 130}, 0},  // lifted outside
        {{50, 50}, {150, 120}, 0},    // landed outside
        {{110, 110}, {290, 150}, 0},  // inside, but dragged too far to be a tap
    };
    for (const Tap& t : taps) {
        clicks = 0;
        input->InjectTouchDown(0, Screen(t.down));
        engine.RunFrames(1);
        input->InjectTouchMove(0, Screen(t.up));
        engine.RunFrames(1);
        input->InjectTouchUp(0, Screen(t.up));
        // Several frames after the lift give a late or repeated click time to show up in the
        // count.
        engine.RunFrames(3);
        EXPECT_EQ(clicks, t.want) << t.down.x << "," << t.down.y << " -> " << t.up.x << "," << t.up.y;
    }
}

TEST_F(GuiTest, LabelIssuesOneCommandPerColouredSpanAndLine) {
    GuiStyle style;
    style.fontSize = 20;
    style.wordWrap = true;
    style.textColor = Color::Black();
    UIFont* font = FontCache::ForText("x", 20);
    if (!font) GTEST_SKIP() << "no font on this machine";
    // At 1000 pixels wide nothing wraps, so only the newline starts a new line. Three colour spans
    // plus the second line make four commands; the newline itself is in none of them, and the
    // spaces around the tags are kept.
    Pass([&] { Gui::Label({10, 20, 1000, 100}, "a <color=#A90404FF>red</color> word\nsecond", style); });
    const auto& cmds = gui->lastPass();
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].text, "a ");
    EXPECT_EQ(cmds[0].color, Color::Black());
    EXPECT_EQ(cmds[1].text, "red");
    EXPECT_EQ(cmds[1].color, Color::FromRGBA8(0xA9, 4, 4));
    EXPECT_EQ(cmds[2].text, " word");
    EXPECT_EQ(cmds[3].text, "second");
    for (const auto& c : cmds) {
        EXPECT_EQ(c.kind, GuiCommand::Kind::Text);
        EXPECT_EQ(c.fontSize, 20);
    }
    EXPECT_EQ(cmds[0].rect.x, 10);
    // Spans follow each other on the line, so the red one starts where the measured width of "a "
    // ends.
    EXPECT_EQ(cmds[1].rect.x, 10 + font->MeasureWidth("a "));
    EXPECT_EQ(cmds[0].rect.y, 20);
    EXPECT_EQ(cmds[3].rect.y, 20 + font->lineHeight());
}

TEST_F(GuiTest, LabelLinesOutsideAScrollViewAreLeftOut) {
    if (!FontCache::ForText("x", 20)) GTEST_SKIP() << "no font on this machine";
    GuiStyle style;
    style.fontSize = 20;
    std::string text;
    // The label holds 200 lines, far more than the view can show, so leaving out hidden lines
    // makes a clear difference to the count.
    for (int i = 0; i < 200; ++i) text += "line " + std::to_string(i) + "\n";
    Pass([&] {
        Gui::BeginScrollView({0, 0, 300, 100}, {0, 0}, {0, 0, 300, 10000});
        Gui::Label({0, 0, 300, 10000}, text, style);
        Gui::EndScrollView();
    });
    const auto& cmds = gui->lastPass();
    ASSERT_FALSE(cmds.empty());
    EXPECT_LT(cmds.size(), 20u) << "only the lines in the view's 100 pixels";
    EXPECT_EQ(cmds.front().text, "line 0");
    for (const auto& c : cmds) EXPECT_LT(c.rect.y, 100);
}

TEST_F(GuiTest, UnbalancedScrollViewsWarnAndRecover) {
    auto tex = Texture::Solid(Color::White());
    Pass([&] { Gui::EndScrollView(); });
    EXPECT_EQ(warnings.size(), 1u);
    Pass([&] { Gui::BeginScrollView({0, 0, 10, 10}, {}, {0, 0, 10, 10}); });
    // This rect lies outside the 10 by 10 view left open one pass earlier. If that view still
    // applied, the draw would be dropped and the count would be 0.
    Pass([&] { Gui::DrawTexture({500, 500, 10, 10}, tex); });
    ASSERT_EQ(gui->lastPass().size(), 1u) << "a view left open ends with its pass";
    EXPECT_EQ(gui->lastPass()[0].clip, Gui::screenRect());
}

TEST(GuiWithoutModule, CallsDoNothing) {
    Engine engine;
    auto tex = Texture::Solid(Color::White());
    Gui::DrawTexture({0, 0, 10, 10}, tex);
    EXPECT_FALSE(Gui::Button({0, 0, 10, 10}, "x"));
    // The position comes back exactly as given. Clamping would have made it 0, 0, since the
    // content is no larger than the view.
    EXPECT_EQ(Gui::BeginScrollView({0, 0, 10, 10}, {3, 4}, {0, 0, 10, 10}), (Vector2{3, 4}));
    Gui::EndScrollView();
}

}  // namespace
