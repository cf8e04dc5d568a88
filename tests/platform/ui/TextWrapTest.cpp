#include <gtest/gtest.h>

#include "platform/ui/TextWrap.h"
#include "platform/ui/Utf8.h"

using namespace dino;

namespace {

// Every character 10 pixels wide: widths are easy to reason about.
int Monospace(std::u32string_view s) {
    return static_cast<int>(s.size()) * 10;
}

std::vector<std::string> Wrap(const char* utf8, int width) {
    std::vector<std::string> out;
    for (const auto& l : WrapText(DecodeUtf8(utf8), width, Monospace)) out.push_back(EncodeUtf8(l));
    return out;
}

using Lines = std::vector<std::string>;

struct Case {
    const char* text;
    int width;
    Lines want;
};

}  // namespace

TEST(TextWrap, BreaksLatinBetweenWordsAndCjkBetweenCharacters) {
    const Case cases[] = {
        {"tap the dino", 0, {"tap the dino"}},
        {"tap the dino", 120, {"tap the dino"}},
        {"tap the dino", 80, {"tap the", "dino"}},
        {"tap the dino", 40, {"tap", "the", "dino"}},
        {"tap   the", 40, {"tap", "the"}},                 // spaces at the break are dropped
        {"  indented text", 100, {"  indented", "text"}},  // leading spaces of a paragraph stay
        {"one\ntwo three", 200, {"one", "two three"}},
        {"a\n\nb", 200, {"a", "", "b"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},  // a word wider than the line is cut
        {"小恐龙去海边玩", 30, {"小恐龙", "去海边", "玩"}},
        {"小恐龙，去海边", 30, {"小恐龙，", "去海边"}},  // a comma never starts a line
        {"go 小恐龙 now", 50, {"go 小恐", "龙 now"}},
        {"", 50, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(Wrap(c.text, c.width), c.want) << c.text << " at " << c.width;
}

TEST(Utf8, RoundTripsAndReplacesBrokenBytes) {
    const std::string text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\xA6\x95";  // a, é, 中, 🦕
    const std::u32string cps = DecodeUtf8(text);
    EXPECT_EQ(cps, (std::u32string{U'a', 0xE9, 0x4E2D, 0x1F995}));
    EXPECT_EQ(EncodeUtf8(cps), text);
    EXPECT_EQ(DecodeUtf8("a\xFF"
                         "b"),
              (std::u32string{U'a', 0xFFFD, U'b'}));
    EXPECT_EQ(DecodeUtf8("\xE4\xB8"), (std::u32string{0xFFFD, 0xFFFD})) << "cut short";
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD})) << "overlong slash";
    EXPECT_TRUE(IsCjk(U'中'));
    EXPECT_TRUE(IsCjk(U'，'));
    EXPECT_FALSE(IsCjk(U'e'));
}
