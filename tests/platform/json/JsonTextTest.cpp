/*
 * Checks that ParseJsonText either fills the output or refuses the text with a line, a column and
 * a readable message. The parameterised cases cover the refusals, and the last test covers good
 * text and the one-line form of an error.
 */
#include <gtest/gtest.h>

#include "platform/json/JsonText.h"

using namespace dino;

namespace {

struct BadText {
    const char* name;
    const char* text;
    size_t line, column;
    const char* message;  // how the message starts
    JsonComments comments = JsonComments::Allowed;
};
// GoogleTest finds this by argument-dependent lookup and prints the JSON text for a failing case
// instead of the struct's raw bytes.
void PrintTo(const BadText& c, std::ostream* os) {
    *os << c.text;
}

class BadJsonText : public ::testing::TestWithParam<BadText> {};

TEST_P(BadJsonText, IsRefusedWithLineColumnAndWhat) {
    const BadText& c = GetParam();
    // Starts as a non-null value, so the null check below proves that a refusal cleared it.
    nlohmann::json out = 5;
    JsonTextError error;
    EXPECT_FALSE(ParseJsonText(c.text, out, error, c.comments));
    EXPECT_EQ(error.line, c.line) << error.Located();
    EXPECT_EQ(error.column, c.column) << error.Located();
    // rfind with position 0 matches only at the start, which makes this a prefix test.
    EXPECT_EQ(error.message.rfind(c.message, 0), 0u) << error.Located();
    // nlohmann's own exception texts begin with a "[json.exception...]" tag, which must not reach
    // the reader.
    EXPECT_EQ(error.message.find("json.exception"), std::string::npos) << error.Located();
    EXPECT_TRUE(out.is_null()) << "a refused text leaves nothing half read";
}

// Lines and columns count from 1 and point at the start of the offending token: 1e400 follows four
// spaces on the third line, so 3, 5. Text that ends too soon is reported one past its end, column
// 7 for the six characters of cutShort.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BadJsonText,
    ::testing::Values(BadText{"numberPastADouble", "{\n  \"a\": [1,\n    1e400]}", 3, 5,
                              "number overflow parsing '1e400'"},
                      BadText{"negativePastADouble", "[-1e999]", 1, 2, "number overflow parsing '-1e999'"},
                      BadText{"syntax", "{\"a\": 1,\n}", 2, 1, "syntax error while parsing object key"},
                      BadText{"cutShort", "{\"a\": ", 1, 7, "syntax error while parsing value"},
                      BadText{"empty", "", 1, 1, "syntax error while parsing value"},
                      BadText{"commentRefused", "// note\n{}", 1, 1, "syntax error while parsing value",
                              JsonComments::Refused}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonText, ReadsGoodTextWithCommentsAndLocatesItsErrorsInOneLine) {
    nlohmann::json out;
    JsonTextError error;
    ASSERT_TRUE(ParseJsonText("// a note\n{\"mass\": 1e300}", out, error)) << error.Located();
    EXPECT_EQ(out["mass"].get<double>(), 1e300);
    EXPECT_EQ((JsonTextError{2, 7, "what"}).Located(), "line 2, column 7: what");
}

}  // namespace
