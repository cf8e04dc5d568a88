/*
 * Exercises the static Device interface: opening addresses, calling the host, and the platform,
 * language, screen and window state. Device and Log keep their state for the whole process, so the
 * fixture resets Device on both sides of each test and restores the log settings it changes. Two
 * recorders, one for opened addresses and one for log entries, let the tests see where a call
 * ended up.
 */
#include "platform/device/Device.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/log/Log.h"

using namespace dino;

namespace {

class DeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Device::ResetForTests();
        Log::SetStderrEnabled(false);
        Log::SetStackTraces(false);
        // The listener captures this fixture, so TearDown has to remove it before the object goes
        // away; the returned id is kept for that.
        listener_ = Log::AddListener([this](const LogEntry& e) { logged_.push_back(e); });
        Device::SetUrlOpener([this](const std::string& a) { opened_.push_back(a); });
    }
    void TearDown() override {
        Log::RemoveListener(listener_);
        Log::SetStderrEnabled(true);
        Log::SetStackTraces(true);
        Device::ResetForTests();
    }
    std::vector<std::string> opened_;
    std::vector<LogEntry> logged_;
    int listener_ = 0;
};

}  // namespace

// The leading space and the capital M are gone on arrival: the opener gets the normalised address
// from the check, not the caller's text. With an opener installed, success logs nothing.
TEST_F(DeviceTest, AllowedAddressReachesTheOpenerAsChecked) {
    EXPECT_TRUE(Device::OpenURL(" Market://details?id=com.example.dino"));
    EXPECT_EQ(opened_, std::vector<std::string>{"market://details?id=com.example.dino"});
    EXPECT_TRUE(logged_.empty());
}

TEST_F(DeviceTest, RefusedAddressWarnsAndNeverReachesTheOpener) {
    EXPECT_FALSE(Device::OpenURL("javascript:alert(document.cookie)"));
    EXPECT_TRUE(opened_.empty());
    // Asserted, not just expected, because the lines below read element 0.
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_EQ(logged_[0].level, LogLevel::Warning);
    EXPECT_NE(logged_[0].message.find("javascript:alert(document.cookie)"), std::string::npos);
    EXPECT_NE(logged_[0].message.find("\"javascript\" is not allowed"), std::string::npos)
        << logged_[0].message;
}

TEST_F(DeviceTest, DefaultOpenerOnlyLogsTheAddress) {
    // Passing null removes the recorder from SetUp and brings back the default opener, which
    // reports success and logs one Info entry.
    Device::SetUrlOpener(nullptr);
    EXPECT_TRUE(Device::OpenURL("https://example.com/rate"));
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_EQ(logged_[0].level, LogLevel::Info);
    EXPECT_NE(logged_[0].message.find("\"https://example.com/rate\""), std::string::npos)
        << logged_[0].message;
}

TEST_F(DeviceTest, HostCallsGoToTheStandInOrTheInstalledCaller) {
    Device::CallHost("HWCheckUpdate");
    EXPECT_EQ(Device::hostCalls(), std::vector<std::string>{"HWCheckUpdate"});
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_NE(logged_[0].message.find("\"HWCheckUpdate\""), std::string::npos) << logged_[0].message;

    std::vector<std::string> host;
    Device::SetHostCaller([&](const std::string& m) { host.push_back(m); });
    Device::CallHost("Other");
    EXPECT_EQ(host, std::vector<std::string>{"Other"});
    EXPECT_EQ(Device::hostCalls().size(), 1u) << "an installed caller replaces the stand-in";
}

TEST_F(DeviceTest, OverridesWinAndReleasingThemRestoresTheRealValues) {
    // The real values are read before the first override, as they could not be seen afterwards.
    // The loop tries several different values, so at least one differs from the real one and an
    // override without effect would be noticed.
    const Platform real = Device::platform();
    const SystemLanguage realLanguage = Device::systemLanguage();
    for (Platform p : {Platform::Android, Platform::IOS, Platform::Desktop}) {
        Device::OverridePlatform(p);
        EXPECT_EQ(Device::platform(), p) << PlatformName(p);
    }
    Device::OverridePlatform(std::nullopt);
    EXPECT_EQ(Device::platform(), real);

    for (SystemLanguage l : {SystemLanguage::ChineseSimplified, SystemLanguage::ChineseTraditional,
                             SystemLanguage::English, SystemLanguage::Unknown}) {
        Device::OverrideLanguage(l);
        EXPECT_EQ(Device::systemLanguage(), l) << LanguageName(l);
    }
    Device::OverrideLanguage(std::nullopt);
    EXPECT_EQ(Device::systemLanguage(), realLanguage);
}

TEST_F(DeviceTest, ScreenSizeComesFromTheWindowUnlessOverridden) {
    EXPECT_EQ(Device::screenSize(), (ScreenSize{1280, 720}));
    Device::SetScreenSize(1920, 1080);
    EXPECT_EQ(Device::screenWidth(), 1920);
    EXPECT_EQ(Device::screenHeight(), 1080);
    // A size of zero is ignored and the last usable one, 1920 by 1080, stays in force.
    Device::SetScreenSize(0, 0);  // minimised window
    EXPECT_EQ(Device::screenSize(), (ScreenSize{1920, 1080}));
    Device::OverrideScreenSize(ScreenSize{640, 1136});
    // While the override holds, a new window size is remembered but not reported. Releasing the
    // override brings out 800 by 600, not the 1920 by 1080 from before.
    Device::SetScreenSize(800, 600);
    EXPECT_EQ(Device::screenSize(), (ScreenSize{640, 1136}));
    Device::OverrideScreenSize(std::nullopt);
    EXPECT_EQ(Device::screenSize(), (ScreenSize{800, 600}));
}

TEST_F(DeviceTest, FrameRateAndQuitRequestStartUnsetAndResetForTests) {
    // -1 stands for no frame rate having been set.
    EXPECT_EQ(Device::targetFrameRate(), -1);
    EXPECT_FALSE(Device::quitRequested());
    Device::SetTargetFrameRate(30);
    Device::Quit();
    Device::OverridePlatform(Platform::IOS);
    EXPECT_EQ(Device::targetFrameRate(), 30);
    EXPECT_TRUE(Device::quitRequested());
    Device::ResetForTests();
    EXPECT_EQ(Device::targetFrameRate(), -1);
    EXPECT_FALSE(Device::quitRequested());
    EXPECT_EQ(Device::platform(), Platform::Desktop);
}

TEST_F(DeviceTest, TheGameIsInTheBackgroundWhileItsWindowIsUnfocusedOrNotShown) {
    // The game counts as in front only if the window is both focused and shown; the four rows
    // cover each combination.
    struct Case {
        bool focused, shown, background;
    } cases[] = {{true, true, false}, {false, true, true}, {true, false, true}, {false, false, true}};
    for (const Case& c : cases) {
        Device::SetWindowFocused(c.focused);
        Device::SetWindowShown(c.shown);
        EXPECT_EQ(Device::inBackground(), c.background) << "focused " << c.focused << ", shown " << c.shown;
    }
    // Each coordinate is limited by itself: -4 is raised to 0 while 90 stays as it is.
    Device::SetScreenOrigin(-4, 90);
    EXPECT_EQ(Device::screenOrigin(), (ScreenOrigin{0, 90})) << "an origin never lies outside the window";
    Device::ResetForTests();
    EXPECT_FALSE(Device::inBackground()) << "a fresh start is a focused, shown window";
    EXPECT_EQ(Device::screenOrigin(), ScreenOrigin{});
}
