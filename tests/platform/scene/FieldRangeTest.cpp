// Numbers too large for the field they are read into are refused with the field's path, and the field
// keeps what it held: no silent wrap to the low bits, no undefined float-to-int cast.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestTypes.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/Contexts.h"
#include "platform/reflect/FieldCodec.h"

using namespace dino;

namespace {

// One number that does not fit, with the field it is read into and the error it must give.
struct RangeCase {
    const char* name;
    const char* field;
    const char* value;   // JSON text
    const char* expect;  // a piece of the error
};
// gtest finds this by argument lookup and prints the field and value in place of the raw bytes of
// the struct.
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.field << " = " << c.value;
}

class OutOfRangeNumbers : public ::testing::TestWithParam<RangeCase> {
  protected:
    Engine engine;
};

TEST_P(OutOfRangeNumbers, AreRefusedAndLeaveTheFieldAsItWas) {
    const RangeCase& c = GetParam();
    // Two Walkers with the same values, none of them a default. One is read into and the other is
    // the yardstick, so a stray write to a neighbouring field is noticed too.
    Walker before, walker;
    before._Steps = walker._Steps = 7;
    before._Speed = walker._Speed = 2.5f;
    before._Mood = walker._Mood = Mood::Happy;
    before._Target = walker._Target = {1, 2};
    const FieldInfo* field = Walker::StaticType().FindField(c.field);
    ASSERT_NE(field, nullptr) << c.field;

    ReadContext ctx("walker.json");
    // The pushed name is what puts the field's path in front of the message.
    ctx.Push(c.field);
    EXPECT_FALSE(field->codec->Read(nlohmann::json::parse(c.value), field->address(walker), ctx));
    ASSERT_EQ(ctx.errors().size(), 1u);
    EXPECT_NE(ctx.errors()[0].find(std::string("walker.json: ") + c.field + ": "), std::string::npos)
        << ctx.errors()[0];
    EXPECT_NE(ctx.errors()[0].find(c.expect), std::string::npos) << ctx.errors()[0];
    EXPECT_EQ(walker._Steps, before._Steps);
    EXPECT_EQ(walker._Speed, before._Speed);
    EXPECT_EQ(walker._Mood, before._Mood);
    EXPECT_EQ(walker._Target, before._Target);
}

// 2147483648 and -2147483649 lie one step past either end of a 32-bit int. 4294967297 is 2^32 + 1,
// whose low 32 bits are 1, the value of Happy, so a check made after narrowing would accept it. In
// vectorTooLarge one bad element refuses the whole vector.
INSTANTIATE_TEST_SUITE_P(
    Fields, OutOfRangeNumbers,
    ::testing::Values(RangeCase{"hugeFloat", "_Steps", "2.2e25", "out of range"},
                      RangeCase{"hugeNegativeFloat", "_Steps", "-3e10", "out of range"},
                      RangeCase{"justPastInt", "_Steps", "2147483648", "out of range"},
                      RangeCase{"bigInteger", "_Steps", "30000000000", "out of range"},
                      RangeCase{"bigNegativeInteger", "_Steps", "-2147483649", "out of range"},
                      RangeCase{"hugeUnsigned", "_Steps", "18446744073709551615", "out of range"},
                      RangeCase{"enumWrapsToAValue", "_Mood", "4294967297", "expected one of"},
                      RangeCase{"floatTooLarge", "_Speed", "1e300", "too large"},
                      RangeCase{"vectorTooLarge", "_Target", "[1, 1e300]", "expected an array"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the table above: the limits themselves must pass, also when written as a
// float, as must 1e3 for 1000.
TEST(InRangeNumbers, ReadIntoIntsAtTheEdges) {
    Engine engine;
    Walker walker;
    const FieldInfo* field = Walker::StaticType().FindField("_Steps");
    ASSERT_NE(field, nullptr);
    // The lowest int is written as a subtraction because 2147483648 is no int literal, and the
    // pairs in the list must all have the same type.
    for (auto [text, want] : {std::pair{"2147483647", 2147483647}, std::pair{"-2147483648", -2147483647 - 1},
                              std::pair{"-2.147483648e9", -2147483647 - 1}, std::pair{"1e3", 1000}}) {
        // Made anew for each text, so errors cannot carry over from the one before.
        ReadContext ctx("walker.json");
        EXPECT_TRUE(field->codec->Read(nlohmann::json::parse(text), field->address(walker), ctx)) << text;
        EXPECT_EQ(walker._Steps, want) << text;
    }
}

}  // namespace
