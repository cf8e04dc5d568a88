/*
 * Checks how a label breaks its text into lines, measures it and chooses a font. Widths are taken
 * from the label's own font instead of being written as constants, so the tests do not depend on
 * exact glyph sizes. Lines, printed size and font are read right after a field changes.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/UIFont.h"

using namespace dino;

namespace {

class Labels : public test::UITest {
  protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so the tests need not handle missing
        // fonts.
        if (!FontCache::Get(FontCache::kLatin, 24) || !FontCache::Get(FontCache::kChinese, 24))
            GTEST_SKIP() << "DejaVu or Noto CJK is not installed (fonts-dejavu-core, fonts-noto-cjk)";
    }
    UILabel* MakeLabel(const char* text, float maxWidth = 0) {
        auto* l = Make("Label")->AddComponent<UILabel>();
        l->text = text;
        l->maxWidth = maxWidth;
        return l;
    }
};

}  // namespace

TEST_F(Labels, WidthThatForcesTwoLinesGivesTwoLines) {
    UILabel* l = MakeLabel("Which number is right?");
    UIFont* f = l->usedFont();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(l->lines().size(), 1u);
    const float oneLine = l->printedSize().x;
    EXPECT_EQ(oneLine, f->MeasureWidth("Which number is right?"));

    // One unit of slack lets the first three words fit while \"right?\" does not. The space at the
    // break belongs to neither line.
    l->maxWidth = static_cast<float>(f->MeasureWidth("Which number is") + 1);
    ASSERT_EQ(l->lines().size(), 2u);
    EXPECT_EQ(l->lines()[0], "Which number is");
    EXPECT_EQ(l->lines()[1], "right?");
    EXPECT_LE(l->printedSize().x, l->maxWidth);
    EXPECT_EQ(l->printedSize().y, 2 * f->lineHeight());
    engine.RunFrames(1);
    EXPECT_EQ(l->height, 2 * f->lineHeight()) << "the widget's size follows the text";
    EXPECT_EQ(l->width, l->printedSize().x);
}

TEST_F(Labels, ChineseWrapsBetweenCharacters) {
    UILabel* l = MakeLabel("请家长回答这个问题");
    UIFont* f = l->usedFont();
    ASSERT_NE(f, nullptr);
    // The text has no spaces, so the break must fall between characters: five on the first line,
    // four on the second.
    l->maxWidth = static_cast<float>(f->MeasureWidth("请家长回答") + 1);
    EXPECT_EQ(l->lines(), (std::vector<std::string>{"请家长回答", "这个问题"}));
}

TEST_F(Labels, ChineseLabelPicksNotoAndEnglishDejaVu) {
    EXPECT_EQ(MakeLabel("返回标题")->usedFont()->family(), FontCache::kChinese);
    EXPECT_EQ(MakeLabel("Back to the title")->usedFont()->family(), FontCache::kLatin);
    UILabel* l = MakeLabel("Back");
    l->text = "返回";
    EXPECT_EQ(l->usedFont()->family(), FontCache::kChinese) << "a changed text picks again";
    // An empty text has no font, so usedFont() must be checked for null before use.
    l->text.clear();
    EXPECT_EQ(l->usedFont(), nullptr);
    EXPECT_EQ(l->printedSize().x, 0);
}
