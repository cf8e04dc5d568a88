/*
 * Feeds strings with colour tags to ParseColorMarkup and compares the resulting runs of text and
 * colour with a table. Each MarkupCase becomes a test of its own, named after its name field. Text
 * outside a valid tag pair is expected in the base colour kBase.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/GuiMarkup.h"

using namespace dino;

namespace {

const Color kBase{0.5f, 0.5f, 0.5f, 1};
const Color kRed = Color::FromRGBA8(0xA9, 0x04, 0x04, 0xFF);
const Color kYellow = Color::FromRGBA8(0xFF, 0xD8, 0x00, 0xFF);

struct MarkupCase {
    const char* name;
    std::string text;
    // The expected runs in text order; empty when nothing visible is left, as for an empty tag
    // pair.
    std::vector<TextRun> want;
};

class Markup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(Markup, SplitsIntoColouredRuns) {
    const MarkupCase& c = GetParam();
    const std::vector<TextRun> got = ParseColorMarkup(c.text, kBase);
    // Stops the test on a wrong count, because the loop indexes both vectors with the same i.
    ASSERT_EQ(got.size(), c.want.size()) << c.text;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].text, c.want[i].text) << c.text << " run " << i;
        EXPECT_NEAR(got[i].color.r, c.want[i].color.r, 1e-6) << c.text << " run " << i;
        EXPECT_NEAR(got[i].color.g, c.want[i].color.g, 1e-6) << c.text << " run " << i;
        EXPECT_NEAR(got[i].color.b, c.want[i].color.b, 1e-6) << c.text << " run " << i;
        EXPECT_NEAR(got[i].color.a, c.want[i].color.a, 1e-6) << c.text << " run " << i;
    }
}

// A closing tag pairs with the nearest open one. In the nested case the text after the first close
// is therefore red again, and in "one unpaired of two" the first tag finds no partner and stays as
// text. Alpha digits 80 are 128 of 255, about 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, Markup,
    ::testing::Values(
        MarkupCase{"plain", "no tags at all", {{"no tags at all", kBase}}},
        MarkupCase{"whole", "<color=#A90404FF>boom</color>", {{"boom", kRed}}},
        MarkupCase{
            "middle", "a <color=#FFD800FF>warn</color> b", {{"a ", kBase}, {"warn", kYellow}, {" b", kBase}}},
        MarkupCase{"nested",
                   "<color=#A90404FF>r<color=#FFD800FF>y</color>r</color>",
                   {{"r", kRed}, {"y", kYellow}, {"r", kRed}}},
        MarkupCase{"six digits are opaque", "<color=#ffd800>lower</color>", {{"lower", kYellow}}},
        MarkupCase{"half alpha", "<color=#00000080>x</color>", {{"x", Color(0, 0, 0, 128 / 255.f)}}},
        MarkupCase{
            "same colour merges", "<color=#A90404FF>a</color><color=#A90404FF>b</color>", {{"ab", kRed}}},
        MarkupCase{"empty tag pair", "<color=#A90404FF></color>", {}}, MarkupCase{"empty text", "", {}},
        // Malformed or unpaired tags are text, shown as typed.
        MarkupCase{"bad hex", "<color=#GG0404FF>x</color>", {{"<color=#GG0404FF>x</color>", kBase}}},
        MarkupCase{"short hex", "<color=#A904>x</color>", {{"<color=#A904>x</color>", kBase}}},
        MarkupCase{"no closing tag", "<color=#A90404FF>open", {{"<color=#A90404FF>open", kBase}}},
        MarkupCase{"stray close", "x</color>y", {{"x</color>y", kBase}}},
        MarkupCase{"unterminated tag", "<color=#A90404FF", {{"<color=#A90404FF", kBase}}},
        MarkupCase{"one unpaired of two",
                   "<color=#FFD800FF><color=#A90404FF>r</color>",
                   {{"<color=#FFD800FF>", kBase}, {"r", kRed}}},
        MarkupCase{"angle brackets in text", "a < b > c", {{"a < b > c", kBase}}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "bad hex" becomes
        // "bad_hex". Names also have to be unique, so two cases must not differ in punctuation
        // alone.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

}  // namespace
