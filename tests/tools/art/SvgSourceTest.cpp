/*
 * Checks what SvgSource::Parse accepts and how it complains. Broken drawings run through one
 * parameterized test that looks at the shape of the ArtError message: file name first, the problem
 * named, no line break. Well-formed drawings run through a second one that reads back size and
 * pivot. The last argument of Parse decides whether data-pivot must be present, and both settings
 * are exercised.
 */
#include <gtest/gtest.h>

#include "art/ArtError.h"
#include "art/SvgSource.h"

namespace dino::art {
namespace {

struct BrokenCase {
    const char* svg;
    const char* problem;  // must appear in the message
};

const BrokenCase kBroken[] = {
    {"this is not a drawing", "text before the root element"},
    {"", "no XML element"},
    {R"~(<svg width="10" height="10" data-pivot="0.5 0"><rect x="0" y="0" width="5" height="5"/>)~",
     "<svg> is never closed"},
    {R"~(<svg width="10" height="10" data-pivot="0.5 0"><g><rect/></svg>)~", "</svg> closes <g>"},
    {R"~(<svg width="10" height="10" data-pivot="0.5 0"><rect fill=red/></svg>)~", "not in quotes"},
    {R"~(<svg width="10" height="10" data-pivot="0.5 0"><rect fill="#fff)~", "no closing quote"},
    {R"~(<svg width="0" height="10" data-pivot="0.5 0"><rect/></svg>)~", "zero size"},
    {R"~(<svg height="10" data-pivot="0.5 0"><rect/></svg>)~", "has no width"},
    {R"~(<svg width="50%" height="10" data-pivot="0.5 0"><rect/></svg>)~", "not a plain number"},
    {R"~(<svg width="10" height="10"><rect/></svg>)~", "no data-pivot"},
    {R"~(<svg width="10" height="10" data-pivot="0.5"><rect/></svg>)~", "not two fractions"},
    {R"~(<svg width="10" height="10" data-pivot="0.5 1.5"><rect/></svg>)~", "not two fractions"},
    {R"~(<g width="10" height="10" data-pivot="0.5 0"></g>)~", "not <svg>"},
    {R"~(<svg width="10" height="10" data-pivot="0 0">
<text x="1" y="5">Hi</text></svg>)~",
     "<text> at line 2: nanosvg draws no text"},
    {R"~(<svg width="10" height="10" data-pivot="0 0"><defs></defs></svg>)~", "not in <defs>"},
    {R"~(<svg width="10" height="10" data-pivot="0 0">
<linearGradient id="g" x1="0" y1="0" x2="0" y2="10"/></svg>)~",
     "x1=\"0\" must be a percentage"},
    {R"~(<svg width="10" height="10" data-pivot="0 0"><rect fill="url(#nothing)"/></svg>)~",
     "url(#nothing) names no gradient"},
};

class BrokenSvgTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSvgTest, OneLineNamingTheFileAndTheProblem) {
    try {
        SvgSource::Parse(GetParam().svg, "art/dino/body.svg", true);
        FAIL() << "accepted: " << GetParam().svg;
    } catch (const ArtError& e) {
        std::string message = e.what();
        // Searching backwards from position 0 can match nowhere but at the very start, so this is
        // a prefix test.
        EXPECT_EQ(message.rfind("art/dino/body.svg: ", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().problem), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, BrokenSvgTest, ::testing::ValuesIn(kBroken));

struct PivotCase {
    const char* attribute;
    float x, y;
};

class PivotTest : public ::testing::TestWithParam<PivotCase> {};

TEST_P(PivotTest, ReadsSizeAndPivot) {
    // Mixes harmless variations into one drawing: an XML declaration, a comment before the root, a
    // width with "px", a height without it, and attributes in single quotes. None of them may
    // disturb the size or the pivot.
    std::string svg =
        std::string(R"~(<?xml version="1.0"?><!-- a comment --><svg width="160px" height="90" )~") +
        "data-pivot=\"" + GetParam().attribute + "\"><rect x='0' y='0' width='5' height='5'/></svg>";
    SvgSource s = SvgSource::Parse(svg, "x.svg", true);
    EXPECT_EQ(s.width(), 160);
    EXPECT_EQ(s.height(), 90);
    // Must be an ASSERT: the lines below dereference the pivot, which is not allowed when it is
    // absent.
    ASSERT_TRUE(s.pivot());
    EXPECT_FLOAT_EQ(s.pivot()->x, GetParam().x);
    EXPECT_FLOAT_EQ(s.pivot()->y, GetParam().y);
}

// The two fractions may be parted by a space or a comma, with extra blanks around them, and 1
// itself is still in range, while the broken "0.5 1.5" above is not.
INSTANTIATE_TEST_SUITE_P(Attributes, PivotTest,
                         ::testing::Values(PivotCase{"0.5 0", 0.5f, 0.0f},
                                           PivotCase{"0.25,0.75", 0.25f, 0.75f},
                                           PivotCase{" 1  1 ", 1.0f, 1.0f}));

// The same missing attribute that gives "no data-pivot" in the broken table is accepted when the
// last argument is false, and the pivot then reads as absent.
TEST(SvgSource, PivotIsOptionalForAtlasPieces) {
    SvgSource s =
        SvgSource::Parse(R"~(<svg width="10" height="10"><rect/></svg>)~", "ui/gate/close.svg", false);
    EXPECT_FALSE(s.pivot());
}

}  // namespace
}  // namespace dino::art
