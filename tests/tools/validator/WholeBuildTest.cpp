#include <gtest/gtest.h>

#include <filesystem>

#include "validator/Validator.h"

using namespace dino::validate;

// The game as built: every scene, template and asset loads, and every name the code and the data
// ask for is in the resources and the streaming folder.
TEST(ValidatorWholeBuild, TheGameBuildMissesNothing) {
    const std::filesystem::path build = DINO_BINARY_DIR;
    ValidatorOptions o{build / "Resources",
                       build / "Scenes",
                       build / "StreamingAssets",
                       {std::filesystem::path(DINO_SOURCE_DIR) / "src"}};
    ValidationReport r = Validator::Run(o);
    std::string lines;
    for (const Finding& f : r.findings) lines += "  " + f.Line() + "\n";
    EXPECT_TRUE(r.ok()) << r.Summary() << "\n" << lines;
    EXPECT_GT(r.scenes, 0u);
    EXPECT_GT(r.assets, 0u);
}
