/*
 * Checks which font a text gets, where it wraps and what its rendered picture holds. The cache
 * hands out a font by family and size, or picks one by the characters of a text; the font then
 * measures, wraps and renders. Expected widths and heights come from the font's own measurements
 * and not from fixed pixel numbers, so they follow whatever font is installed.
 */
#include <gtest/gtest.h>

#include "platform/render/Texture.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/UIFont.h"

using namespace dino;

namespace {

// The fonts come from Debian's font packages, installed by ./dino setup.
class Fonts : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping here also keeps the test body from running, so without both fonts the tests are
        // skipped, not failed.
        if (!FontCache::Get(FontCache::kLatin, 20) || !FontCache::Get(FontCache::kChinese, 20))
            GTEST_SKIP() << "DejaVu or Noto CJK is not installed (fonts-dejavu-core, fonts-noto-cjk)";
    }
};

// Columns of the picture that hold any ink.
int InkColumns(const Texture& t) {
    int n = 0;
    for (int x = 0; x < t.width(); ++x)
        for (int y = 0; y < t.height(); ++y)
            if (t.GetPixel(x, y).a > 0.5f) {
                // One inked pixel is enough: leaving the inner loop here counts a column once,
                // however tall its stroke is.
                ++n;
                break;
            }
    return n;
}

}  // namespace

TEST_F(Fonts, EachLabelGetsTheFirstFontWithAllItsGlyphs) {
    struct Case {
        const char* text;
        const char* family;
    } cases[] = {
        {"Play", FontCache::kLatin},
        {"Forest island", FontCache::kLatin},
        {"森林岛", FontCache::kChinese},
        {"Level 3 关卡", FontCache::kChinese},  // mixed text stays in one face
        {"12 + 7 = ?", FontCache::kLatin},
    };
    for (const auto& c : cases) {
        UIFont* f = FontCache::ForText(c.text, 24);
        ASSERT_NE(f, nullptr) << c.text;
        EXPECT_EQ(f->family(), c.family) << c.text;
        EXPECT_TRUE(f->Covers(c.text)) << c.text;
    }
    EXPECT_FALSE(FontCache::Get(FontCache::kLatin, 24)->Covers("森林"));
    EXPECT_EQ(FontCache::ForText("Play", 24, FontCache::kChinese)->family(), FontCache::kChinese)
        << "a preferred font that covers the text wins";
}

TEST_F(Fonts, ChineseFaceIsTheSimplifiedOne) {
    // Face 2 of the collection is simplified Chinese; its family name says so.
    UIFont* f = FontCache::Get(FontCache::kChinese, 20);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Covers("恐龙岛"));
}

TEST_F(Fonts, WrapsToAWidthMeasuredByTheFont) {
    UIFont* f = FontCache::Get(FontCache::kLatin, 20);
    const std::string text = "tap the dinosaur";
    const int full = f->MeasureWidth(text);
    EXPECT_EQ(f->Wrap(text, full).size(), 1u);
    // Five pixels short of the full width forces one break. The space at the break belongs to
    // neither line.
    const auto two = f->Wrap(text, full - 5);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], "tap the");
    EXPECT_EQ(two[1], "dinosaur");

    UIFont* cn = FontCache::Get(FontCache::kChinese, 20);
    // Room for three characters and 2 pixels to spare, so six characters without spaces split
    // three and three.
    const auto cjk = cn->Wrap("小恐龙去海边", cn->MeasureWidth("小恐龙") + 2);
    EXPECT_EQ(cjk, (std::vector<std::string>{"小恐龙", "去海边"}));
}

TEST_F(Fonts, RendersTintedLinesOnATransparentPicture) {
    UIFont* f = FontCache::Get(FontCache::kLatin, 20);
    auto tex = f->Render({"Hi", "Wide line"}, Color(1, 0, 0, 1), TextAlignment::Right);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), f->MeasureWidth("Wide line"));
    EXPECT_EQ(tex->height(), 2 * f->lineHeight());
    EXPECT_EQ(tex->GetPixel(0, 0).a, 0) << "corners are clear";
    bool red = false, otherInk = false;
    for (int y = 0; y < tex->height(); ++y)
        for (int x = 0; x < tex->width(); ++x) {
            const Color c = tex->GetPixel(x, y);
            // Skips clear and partly covered pixels, so colour is judged only where a glyph is
            // nearly solid.
            if (c.a < 0.9f) continue;
            red = red || (c.r > 0.9f && c.g < 0.1f);
            otherInk = otherInk || c.g > 0.1f || c.b > 0.1f;
        }
    EXPECT_TRUE(red);
    EXPECT_FALSE(otherInk);
    // Right alignment: the short first line sits at the right edge, so its left part is clear.
    auto first = f->Render({"Hi"});
    const int hiWidth = first->width();
    // Only the rows of the first line are scanned, and one column is left as margin before the
    // text starts.
    for (int y = 0; y < f->lineHeight(); ++y)
        for (int x = 0; x < tex->width() - hiWidth - 1; ++x)
            ASSERT_LT(tex->GetPixel(x, y).a, 0.01f) << x << "," << y;
    EXPECT_GT(InkColumns(*first), hiWidth / 2);
    EXPECT_EQ(f->Render({"", ""}), nullptr) << "nothing to draw";
}

TEST(FontCacheErrors, MissingFamilyOrFileGivesNoFont) {
    EXPECT_EQ(FontCache::Get("NoSuchFamily", 20), nullptr);
    // Registering accepts a path that does not exist; the failure shows as null when the font is
    // asked for.
    FontCache::RegisterFamily("Broken", "/nonexistent/font.ttf");
    EXPECT_EQ(FontCache::Get("Broken", 20), nullptr);
}
