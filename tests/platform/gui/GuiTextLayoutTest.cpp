#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/GuiTextLayout.h"

using namespace dino;

namespace {

// Every character 10 pixels wide: wrap points are plain arithmetic.
const TextMeasure kMono = [](std::u32string_view line) { return static_cast<int>(line.size()) * 10; };
const Color kA{1, 0, 0, 1}, kB{0, 0, 1, 1};

// Joining the spans keeps the wrap cases independent of how a line is cut up by colour. A line
// without spans still yields an empty string, so blank lines count.
std::vector<std::string> Texts(const std::vector<GuiTextLine>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
        std::string s;
        for (const auto& span : l.spans) s += span.text;
        out.push_back(s);
    }
    return out;
}

struct WrapCase {
    const char* text;
    int width;
    std::vector<std::string> lines;
};

class Wrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, BreaksLinesAtTheWidth) {
    const WrapCase& c = GetParam();
    const auto lines = LayoutRuns({{c.text, kA}}, c.width, kMono);
    EXPECT_EQ(Texts(lines), c.lines) << c.text << " at " << c.width;
    for (const auto& l : lines) {
        // Width 0 means no wrapping, so there is no limit to compare with: "hello world" is 110
        // wide there.
        if (c.width > 0) {
            EXPECT_LE(l.width, c.width) << c.text;
        }
    }
}

// The limit is inclusive: "hello world" is 11 * 10 = 110 wide, so it fits at 110 but breaks at
// 100, and the space at the break belongs to neither line. A word too long for a line is cut, ten
// letters at 40 giving 4, 4 and 2. The Chinese case shows that characters are measured, not UTF-8
// bytes.
INSTANTIATE_TEST_SUITE_P(Cases, Wrap,
                         ::testing::Values(WrapCase{"hello world", 0, {"hello world"}},
                                           WrapCase{"hello world", 110, {"hello world"}},
                                           WrapCase{"hello world", 100, {"hello", "world"}},
                                           WrapCase{"one two three four", 90, {"one two", "three", "four"}},
                                           WrapCase{"abcdefghij", 40, {"abcd", "efgh", "ij"}},
                                           WrapCase{"a\n\nb", 0, {"a", "", "b"}}, WrapCase{"", 50, {""}},
                                           WrapCase{"调试测试程序", 40, {"调试测试", "程序"}}));

TEST(LayoutRuns, ColoursFollowTheirTextAcrossLines) {
    // "hello wo" red, "rld foo" blue; wrapped at 110: "hello world" | "foo".
    const auto lines = LayoutRuns({{"hello wo", kA}, {"rld foo", kB}}, 110, kMono);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].spans.size(), 2u);
    EXPECT_EQ(lines[0].spans[0].text, "hello wo");
    EXPECT_EQ(lines[0].spans[0].color, kA);
    EXPECT_EQ(lines[0].spans[0].x, 0);
    EXPECT_EQ(lines[0].spans[1].text, "rld");
    EXPECT_EQ(lines[0].spans[1].color, kB);
    // Eight characters of the first run precede this span, hence 8 * 10.
    EXPECT_EQ(lines[0].spans[1].x, 80);
    EXPECT_EQ(lines[0].spans[1].width, 30);
    EXPECT_EQ(lines[0].width, 110);
    ASSERT_EQ(lines[1].spans.size(), 1u);
    EXPECT_EQ(lines[1].spans[0].text, "foo");
    EXPECT_EQ(lines[1].spans[0].color, kB);
    EXPECT_EQ(lines[1].spans[0].x, 0);
}

TEST(LayoutRuns, LineBreaksInsideAColouredRunKeepItsColour) {
    const auto lines = LayoutRuns({{"x ", kA}, {"first\n  second", kB}}, 0, kMono);
    ASSERT_EQ(Texts(lines), (std::vector<std::string>{"x first", "  second"}));
    EXPECT_EQ(lines[1].spans.size(), 1u);
    EXPECT_EQ(lines[1].spans[0].color, kB);
    EXPECT_EQ(lines[1].width, 80) << "leading spaces after a line break are kept";
}

}  // namespace
