/*
 * Tests reading JSON text into plain structs. Each struct pairs its keys with member pointers in a
 * static DescribeJson, and JsonRecordReader::Read fills the record from that, returning an empty
 * string on success or a message. Config contains the other two structs and lists of several
 * kinds, so one record covers numbers, text, nested objects and nested arrays. Tables of bad input
 * share one test body, which also checks that a failed read changes nothing. The last tests cover
 * the nesting limit.
 */
#include "platform/net/JsonRecord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace dino::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The defaulted comparison, here and in the structs below, lets a test check a whole record at
// once, including fields it did not mean to change.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
    static void DescribeJson(JsonFields<Rgba>& f) {
        f.Field("r", &Rgba::r).Field("g", &Rgba::g).Field("b", &Rgba::b).Field("a", &Rgba::a);
    }
};

// None of the number and text defaults is zero or empty, so a field left alone can be told from
// one that was cleared.
struct Item {
    int AppID = -1;
    std::string Name = "unnamed";
    bool RandomAd = false;
    float Scale = 1.5f;
    bool operator==(const Item&) const = default;
    static void DescribeJson(JsonFields<Item>& f) {
        f.Field("AppID", &Item::AppID).Field("Name", &Item::Name).Field("RandomAd", &Item::RandomAd);
        f.Field("Scale", &Item::Scale);
    }
};

struct Config {
    int Type = 7;
    Rgba BGColor{1, 2, 3, 4};
    // Starts non-empty, so reading [3, 1, 2] shows that a list is replaced: appending would give
    // 9, 3, 1, 2.
    std::vector<int> GoogleList = {9};
    std::vector<std::string> Tags;
    std::vector<Item> AdList;
    std::vector<std::vector<int>> Grid;
    bool operator==(const Config&) const = default;
    static void DescribeJson(JsonFields<Config>& f) {
        f.Field("Type", &Config::Type)
            .Field("BGColor", &Config::BGColor)
            .Field("GoogleList", &Config::GoogleList);
        f.Field("Tags", &Config::Tags).Field("AdList", &Config::AdList).Field("Grid", &Config::Grid);
    }
};

TEST(JsonRecordReader, ReadsEveryFieldKind) {
    Config config;
    // "Unknown" matches no field and holds nested values and a null. It has to be skipped whole
    // without an error.
    const std::string error = JsonRecordReader::Read(R"({
        "Type": 1, "BGColor": {"r": 10, "g": 20, "b": 30, "a": 40},
        "GoogleList": [3, 1, 2], "Tags": ["a", "b"],
        "AdList": [{"AppID": 5, "Name": "Dino", "RandomAd": true, "Scale": 0.25}, {"AppID": 6}],
        "Grid": [[1, 2], [], [3]], "Unknown": {"ignored": [1, {"x": null}]}
    })",
                                                     config);
    ASSERT_EQ(error, "");
    EXPECT_EQ(config.Type, 1);
    EXPECT_EQ(config.BGColor, (Rgba{10, 20, 30, 40}));
    EXPECT_EQ(config.GoogleList, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(config.Tags, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(config.AdList.size(), 2u);
    // 0.25 and 1.5 are exact as floats, so equality needs no tolerance.
    EXPECT_EQ(config.AdList[0], (Item{5, "Dino", true, 0.25f}));
    EXPECT_EQ(config.AdList[1], (Item{6, "unnamed", false, 1.5f}));  // missing keys keep defaults
    EXPECT_EQ(config.Grid, (std::vector<std::vector<int>>{{1, 2}, {}, {3}}));
}

TEST(JsonRecordReader, MissingKeysKeepDefaults) {
    Config config;
    ASSERT_EQ(JsonRecordReader::Read(R"({"BGColor": {"g": 99}})", config), "");
    Config expected;
    // Config's own colour is 1, 2, 3, 4, so the result must be 1, 99, 3, 4. Building a fresh Rgba
    // for the nested object would give 0, 99, 0, 255 instead.
    expected.BGColor.g = 99;
    EXPECT_EQ(config, expected);
}

TEST(JsonRecordReader, CommentsAndIntegersAsFloatsAreAccepted) {
    Item item;
    ASSERT_EQ(JsonRecordReader::Read("// served by the promotion host\n{ /* scale */ \"Scale\": 2 }", item),
              "");
    EXPECT_EQ(item.Scale, 2.0f);
}

struct ErrorCase {
    std::string json;
    std::string message;
};

class JsonRecordErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(JsonRecordErrorTest, ErrorNamesThePathAndLeavesTheRecordAlone) {
    Config config;
    // The record is moved off its defaults first; otherwise a read that reset it to defaults would
    // look the same as one that left it alone.
    config.Type = 42;
    config.AdList = {Item{1, "keep", true, 2.0f}};
    const Config before = config;
    EXPECT_THAT(JsonRecordReader::Read(GetParam().json, config), HasSubstr(GetParam().message));
    // Some faults come late, as in the third AdList element, after earlier values were already
    // read. Those values must not reach the caller's record either.
    EXPECT_EQ(config, before);
}

// The path counts elements from 0, so the third element is AdList[2]. 3000000000 is a valid JSON
// integer but exceeds the int maximum of 2147483647, and 1e300 fits a double but not a float.
// Problems with the outermost value are reported as "top level".
INSTANTIATE_TEST_SUITE_P(
    WrongTypes, JsonRecordErrorTest,
    ::testing::Values(
        ErrorCase{R"({"Type": "1"})", "Type: expected an integer, found a string"},
        ErrorCase{R"({"Type": 1.5})", "Type: expected an integer, found the number 1.5"},
        ErrorCase{R"({"Type": 3000000000})", "Type: expected an integer within the int range"},
        ErrorCase{R"({"Type": -3000000000})", "Type: expected an integer within the int range"},
        ErrorCase{R"({"BGColor": {"r": true}})", "BGColor.r: expected an integer, found a boolean"},
        ErrorCase{R"({"BGColor": [1, 2]})", "BGColor: expected an object, found an array"},
        ErrorCase{R"({"AdList": [{}, {}, {"Name": 5}]})",
                  "AdList[2].Name: expected a string, found the integer 5"},
        ErrorCase{R"({"AdList": [{"RandomAd": 1}]})", "AdList[0].RandomAd: expected a boolean"},
        ErrorCase{R"({"AdList": [{"Scale": "big"}]})", "AdList[0].Scale: expected a number, found a string"},
        ErrorCase{R"({"AdList": [{"Scale": 1e300}]})", "AdList[0].Scale: expected a number"},
        ErrorCase{R"({"AdList": {}})", "AdList: expected an array, found an object"},
        ErrorCase{R"({"AdList": [3]})", "AdList[0]: expected an object, found the integer 3"},
        ErrorCase{R"({"GoogleList": [1, null]})", "GoogleList[1]: expected an integer, found null"},
        ErrorCase{R"({"Grid": [[1], [2, "x"]]})", "Grid[1][1]: expected an integer, found a string"},
        ErrorCase{R"({"Tags": "a"})", "Tags: expected an array, found a string"},
        ErrorCase{R"([1, 2])", "top level: expected an object, found an array"},
        ErrorCase{R"("text")", "top level: expected an object, found a string"}));

// Lines and columns count from 1. In the "Type" case with no value, the key fills columns 2 to 7,
// the colon is 8, the space 9, and the unexpected brace 10. 1e400 is too large even for a double,
// so it fails as bad text here, while 1e300 above parses and fails on its field.
INSTANTIATE_TEST_SUITE_P(
    BadText, JsonRecordErrorTest,
    ::testing::Values(ErrorCase{"", "invalid JSON: "}, ErrorCase{"{", "invalid JSON: "},
                      ErrorCase{R"({"Type": })", "line 1, column 10"},
                      ErrorCase{R"({"Type": 1,})", "invalid JSON: "},  // no trailing commas
                      ErrorCase{"{\"Name\": \"\xFF\"}", "invalid JSON: "},
                      ErrorCase{R"({"Type": 1} trailing)", "invalid JSON: "},
                      ErrorCase{"nul", "invalid JSON: "},
                      ErrorCase{"{\"Type\": 1,\n \"Scale\": 1e400}",
                                "invalid JSON: line 2, column 11: number overflow"},
                      ErrorCase{"{\"Type\": 1}\n\n  x", "invalid JSON: line 3, column 3: "}));

// The outer object is one level, so only depth - 1 arrays are added: Nested(3) gives {"Deep":
// [[0]]}. The depth must be at least 1, since depth - 1 is used as a string length.
std::string Nested(int depth, const std::string& core = "0") {
    return R"({"Deep": )" + std::string(depth - 1, '[') + core + std::string(depth - 1, ']') + "}";
}

TEST(JsonRecordReader, NestingUpToTheLimitIsRead) {
    Config config;
    EXPECT_EQ(JsonRecordReader::Read(Nested(JsonRecordReader::kMaxDepth), config), "");
}

TEST(JsonRecordReader, NestingBeyondTheLimitIsRefusedBeforeParsing) {
    Config config;
    // One level past the limit checks the boundary. A million levels could exhaust the stack of a
    // recursive parser, so the refusal has to come before it runs. "Deep" is no field of Config,
    // so values that would be skipped count as well. The message spells out 64 and must follow any
    // change of kMaxDepth.
    for (int depth : {JsonRecordReader::kMaxDepth + 1, 1'000'000}) {
        EXPECT_THAT(JsonRecordReader::Read(Nested(depth), config),
                    StartsWith("the JSON nests deeper than 64 levels (line 1, column"))
            << "depth " << depth;
    }
}

TEST(JsonRecordReader, BracketsInStringsAndCommentsDoNotCount) {
    Item item;
    // 200 brackets are well past the limit of 64, and they appear in a block comment, a string and
    // a line comment. The string ends in an escaped quote: a scan that took it for the closing
    // quote would misjudge everything after it.
    const std::string brackets(200, '[');
    ASSERT_EQ(JsonRecordReader::Read(
                  "/* " + brackets + " */ {\"Name\": \"" + brackets + "\\\"\"} // " + brackets, item),
              "");
    EXPECT_EQ(item.Name, brackets + "\"");
}

}  // namespace
}  // namespace dino::test
