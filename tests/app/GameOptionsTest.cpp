/*
 * Checks the command line reader from the outside: each test hands Parse a list of arguments and
 * looks at the returned status and the filled GameOptions. An empty status means the options were
 * accepted; a value is the exit status of a refused run. Folder options, window size and clashing
 * options go through the whole parser, while ParseSize is also called directly for its limits and
 * its strictness about spaces.
 */
#include "app/GameOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace dino {
namespace {

namespace fs = std::filesystem;

std::optional<int> Parse(std::vector<std::string> args, GameOptions& out) {
    // The program name takes slot 0, as in a real argv, so the caller's list holds options only.
    args.insert(args.begin(), "dino-islands");
    std::vector<char*> argv;
    // The pointers refer into args, which must not grow or change from here until parsing is done.
    for (std::string& a : args) argv.push_back(a.data());
    return ParseGameOptions(static_cast<int>(argv.size()), argv.data(), out);
}

TEST(GameOptions, FoldersGivenRelativeComeBackAbsoluteAgainstTheCurrentFolder) {
    const fs::path here = fs::current_path();
    struct Case {
        // A member pointer lets one loop body check the field belonging to each option.
        const char* option;
        std::string GameOptions::*field;
    } cases[] = {
        {"--data-dir", &GameOptions::dataDir},
        {"--resources", &GameOptions::resources},
        {"--scenes", &GameOptions::scenes},
        {"--streaming", &GameOptions::streaming},
        {"--screenshot-dir", &GameOptions::screenshotDir},
    };
    for (const Case& c : cases) {
        GameOptions relative;
        // The "./" in the middle shows that the result is normalised as well as made absolute.
        ASSERT_FALSE(Parse({c.option, "build/./Resources"}, relative)) << c.option;
        EXPECT_EQ(relative.*c.field, (here / "build/Resources").string()) << c.option;

        GameOptions absolute;
        ASSERT_FALSE(Parse({c.option, "/opt/dino/Resources"}, absolute)) << c.option;
        EXPECT_EQ(absolute.*c.field, "/opt/dino/Resources") << c.option << ": an absolute path stays";

        GameOptions none;
        ASSERT_FALSE(Parse({}, none));
        EXPECT_EQ(none.*c.field, "") << c.option << ": an option not given stays empty";
    }
}

TEST(GameOptions, WindowSizeAndFullScreen) {
    GameOptions none;
    ASSERT_FALSE(Parse({}, none));
    EXPECT_FALSE(none.fullscreen);
    EXPECT_EQ(none.width, 1280);
    EXPECT_EQ(none.height, 720);

    GameOptions o;
    // The capital X is deliberate: it separates the numbers just as the small one does.
    ASSERT_FALSE(Parse({"--window", "1600X900", "--fullscreen"}, o));
    EXPECT_EQ(o.width, 1600);
    EXPECT_EQ(o.height, 900);
    EXPECT_TRUE(o.fullscreen);

    // The minimum itself is accepted; the refused 319x240 and 320x239 below each miss it by one.
    GameOptions smallest;
    ASSERT_FALSE(Parse({"--window", "320x240"}, smallest));
    EXPECT_EQ(smallest.width, 320);
}

// Each refused with a message (CLI11 exits with a non-zero status), never a half-read size.
TEST(GameOptions, BadSizesAndClashingOptionsAreRefused) {
    const std::vector<std::vector<std::string>> cases = {
        {"--window", "1280"},
        {"--window", "1280x"},
        {"--window", "x720"},
        {"--window", "1280*720"},
        {"--window", "1280x720x3"},
        {"--window", "1280x720px"},
        {"--window", "-1280x720"},
        {"--window", "+1280x720"},
        {"--window", "0x0"},
        {"--window", "319x240"},
        {"--window", "320x239"},
        {"--window", "16385x720"},
        {"--window", "99999999999x720"},
        {"--window", ""},
        {"--size", "0x720"},
        {"--size", "wide"},
        {"--window", "800x600", "--size", "800x600"},
        {"--window", "800x600", "--headless"},
        {"--fullscreen", "--headless"},
        {"--fullscreen", "--soak", "10"},
    };
    for (const auto& args : cases) {
        GameOptions o;
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        // Both captures are collected before the first ASSERT, which would leave the test on
        // failure; a stream still being captured cannot be captured again.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const std::optional<int> status = Parse(args, o);
        const std::string said =
            testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
        ASSERT_TRUE(status.has_value()) << joined << "was accepted";
        EXPECT_NE(*status, 0) << joined;
        EXPECT_FALSE(said.empty()) << joined << "was refused without a word";
        // The defaults must survive, so 1280x720x3 or 800x600 with --headless may not leave a size
        // behind.
        EXPECT_EQ(o.width, 1280) << joined;
        EXPECT_EQ(o.height, 720) << joined;
    }
}

TEST(GameOptions, ParseSizeReadsWholeNumbersWithinTheLimits) {
    // Start values other than 640 and 480 prove that a successful call writes both numbers.
    int w = 7, h = 9;
    EXPECT_TRUE(ParseSize("640x480", w, h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_FALSE(ParseSize("640x480", w, h, 800, 600)) << "below the minimum";
    EXPECT_FALSE(ParseSize(" 640x480", w, h));
    EXPECT_FALSE(ParseSize("640 x480", w, h));
    EXPECT_EQ(w, 640) << "a refused size leaves the numbers as they were";
    EXPECT_EQ(h, 480);
}

}  // namespace
}  // namespace dino
