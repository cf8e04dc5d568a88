/*
 * Checks where the streaming folder lies by default and how a bundle name turns into an address or
 * a file path. The folder path and the platform are static settings that the tests override, so
 * the fixture resets both after each test.
 */
#include <gtest/gtest.h>

#include "platform/assets/ExecutableDir.h"
#include "platform/assets/Resources.h"
#include "platform/assets/StreamingAssets.h"
#include "platform/device/Device.h"

using namespace dino;

namespace {
class StreamingAssetsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        Device::OverridePlatform(std::nullopt);
        StreamingAssets::SetPath(StreamingAssets::DefaultPath());
    }
};
}  // namespace

TEST_F(StreamingAssetsTest, FoldersDefaultToBesideTheExecutable) {
    // The test_assets folder shows that ExecutableDir finds the real place, which the two
    // comparisons below could not show by themselves.
    EXPECT_TRUE(std::filesystem::exists(ExecutableDir() / "test_assets")) << ExecutableDir();
    EXPECT_EQ(StreamingAssets::DefaultPath(), ExecutableDir() / "StreamingAssets");
    EXPECT_EQ(Resources::DefaultRoot(), ExecutableDir() / "Resources");
}

TEST_F(StreamingAssetsTest, BundleAddressFollowsThePlatform) {
    struct Case {
        Platform platform;
        const char* expected;
    };
    StreamingAssets::SetPath("/data/game/StreamingAssets");
    for (const Case& c : {Case{Platform::Desktop, "file:///data/game/StreamingAssets/egg.dinobnd"},
                          Case{Platform::IOS, "file:///data/game/StreamingAssets/egg.dinobnd"},
                          Case{Platform::Android, "/data/game/StreamingAssets/egg.dinobnd"}}) {
        Device::OverridePlatform(c.platform);
        EXPECT_EQ(StreamingAssets::BundleAddress("egg"), c.expected) << PlatformName(c.platform);
    }
    EXPECT_EQ(StreamingAssets::BundleFile("egg"),
              std::filesystem::path("/data/game/StreamingAssets/egg.dinobnd"));
    EXPECT_EQ(std::string(StreamingAssets::kBundleSuffix).size(), 8u);
}
