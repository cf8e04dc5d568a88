/*
 * Checks how GuiStyle measures and wraps text: line heights, fixed width, markup, the default
 * size, Chinese text and the layout cache. The fixture sets up a wrapping style at size 20 and the
 * Latin font that goes with it, and expected heights are multiples of what the font itself
 * reports. Tests change the fixture's style freely, because each one gets a new fixture. The
 * layout cache is reached through a shared accessor instead and is not part of the fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/gui/GuiLayoutCache.h"
#include "platform/gui/GuiStyle.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/UIFont.h"

using namespace dino;

namespace {

// Heights come from the real fonts (DejaVu Sans, Noto Sans CJK from the font packages); the
// expectations are in the font's own line height, so they hold for any size it renders at.
class GuiStyleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        latin = FontCache::Get(FontCache::kLatin, 20);
        if (!latin) GTEST_SKIP() << "no DejaVu Sans on this machine (fonts-dejavu-core)";
        style.fontSize = 20;
        style.wordWrap = true;
    }
    GuiStyle style;
    UIFont* latin = nullptr;
};

TEST_F(GuiStyleTest, OneLineIsOneLineHeight) {
    EXPECT_EQ(style.CalcHeight("Hello", 600), latin->lineHeight());
    EXPECT_EQ(style.CalcHeight("", 600), latin->lineHeight()) << "empty text still takes a line";
}

TEST_F(GuiStyleTest, WrappedTextTakesOneLineHeightPerLine) {
    const std::string text = "the quick brown fox jumps over the lazy dog and runs far away";
    const int oneLine = latin->MeasureWidth(text);
    ASSERT_GT(oneLine, 250) << "the text must not fit the narrow width";
    const GuiTextBlock block = style.Layout(text, 250);
    ASSERT_GT(block.lines.size(), 1u);
    for (const auto& line : block.lines) EXPECT_LE(line.width, 250);
    EXPECT_EQ(style.CalcHeight(text, 250), latin->lineHeight() * static_cast<int>(block.lines.size()));
    // One pixel more than the measured width is enough to keep the whole text on one line.
    EXPECT_EQ(style.CalcHeight(text, static_cast<float>(oneLine + 1)), latin->lineHeight());
    EXPECT_EQ(style.CalcHeight("one\ntwo\nthree", 600), 3 * latin->lineHeight());
}

TEST_F(GuiStyleTest, FixedWidthWinsAndNoWrapKeepsOneLine) {
    const std::string text = "the quick brown fox jumps over the lazy dog and runs far away";
    // Measured before fixedWidth is set, so it serves as the reference: with a fixed width of 250,
    // asking for 5000 has to give the same wrapped height.
    const float narrow = style.CalcHeight(text, 250);
    style.fixedWidth = 250;
    EXPECT_EQ(style.CalcHeight(text, 5000), narrow) << "a fixed width overrides the one given";
    style.wordWrap = false;
    EXPECT_EQ(style.CalcHeight(text, 250), latin->lineHeight()) << "without wrapping only \\n breaks";
}

TEST_F(GuiStyleTest, MarkupTakesNoRoom) {
    const std::string text = "warning: the quick brown fox jumps over the lazy dog";
    // Equal heights mean the tags add no width; counted as text they would push words onto further
    // lines.
    EXPECT_EQ(style.CalcHeight("<color=#FFD800FF>" + text + "</color>", 200), style.CalcHeight(text, 200));
    const GuiTextBlock block = style.Layout("<color=#FFD800FF>" + text + "</color>", 200);
    EXPECT_EQ(block.lines.front().spans.front().color, Color::FromRGBA8(0xFF, 0xD8, 0x00, 0xFF));
}

TEST_F(GuiStyleTest, SizeZeroIsTheDefaultSize) {
    // This style sets no size of its own, so it has to measure like the font at kDefaultFontSize,
    // which gives a lower line than the fixture's size 20.
    GuiStyle plain;
    UIFont* def = FontCache::ForText("Hello", GuiStyle::kDefaultFontSize);
    ASSERT_TRUE(def);
    EXPECT_EQ(plain.CalcHeight("Hello", 100), def->lineHeight());
    EXPECT_LT(plain.CalcHeight("Hello", 100), style.CalcHeight("Hello", 100));
}

TEST_F(GuiStyleTest, ChineseWrapsBetweenCharacters) {
    const std::string text = "调试测试程序已启动调试测试程序已启动";
    UIFont* cjk = FontCache::ForText(text, 20);
    if (!cjk || !cjk->Covers(text)) GTEST_SKIP() << "no Noto Sans CJK on this machine (fonts-noto-cjk)";
    const int width = cjk->MeasureWidth(text);
    // The text has no spaces, so lines can break only between characters. It is 18 characters of
    // equal width: at 20 pixels each that is 360 in all, and a width of 121 holds 6 per line,
    // making 3 lines. The + 1 makes up for the integer division.
    EXPECT_EQ(style.CalcHeight(text, static_cast<float>(width / 3 + 1)), 3 * cjk->lineHeight());
}

TEST_F(GuiStyleTest, RepeatedLayoutsComeFromTheCacheAndItStaysBounded) {
    const std::string text = "<color=#A90404FF>error</color> the quick brown fox jumps over the lazy dog";
    // The reference is laid out without the cache. Two rounds through Layout follow, so the second
    // can be answered from what the first stored, and both have to match the reference.
    const GuiTextBlock fresh = style.LayoutUncached(text, 150);
    for (int i = 0; i < 2; ++i) {
        const GuiTextBlock again = style.Layout(text, 150);
        ASSERT_EQ(again.lines.size(), fresh.lines.size());
        for (size_t k = 0; k < fresh.lines.size(); ++k) {
            ASSERT_EQ(again.lines[k].spans.size(), fresh.lines[k].spans.size());
            EXPECT_EQ(again.lines[k].width, fresh.lines[k].width);
            EXPECT_EQ(again.lines[k].spans[0].text, fresh.lines[k].spans[0].text);
        }
        EXPECT_EQ(again.font, fresh.font);
    }
    style.textColor = Color::Black();
    EXPECT_EQ(style.Layout("plain", 150).lines[0].spans[0].color, Color::Black())
        << "colour is part of the key";
    // Every text is different and so needs an entry of its own; old entries have to make way for
    // the size to stay within kCapacity.
    for (int i = 0; i < 3000; ++i) style.CalcHeight("entry " + std::to_string(i), 150);
    EXPECT_LE(GuiLayoutCache::Shared().size(), GuiLayoutCache::kCapacity);
}

}  // namespace
