#include "app/GameOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace dino {
namespace {

namespace fs = std::filesystem;

std::optional<int> Parse(std::vector<std::string> args, GameOptions& out) {
    args.insert(args.begin(), "dino-islands");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return ParseGameOptions(static_cast<int>(argv.size()), argv.data(), out);
}

TEST(GameOptions, FoldersGivenRelativeComeBackAbsoluteAgainstTheCurrentFolder) {
    const fs::path here = fs::current_path();
    struct Case {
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

}  // namespace
}  // namespace dino
