/*
 * Checks that settings survive closing and reopening a folder, work in memory before any folder is
 * open, and take their default folder from the environment. Settings is reached through static
 * calls, so what one test opens must be closed before the next. The persistence test plays two
 * launches in one process. The folder tests change XDG_DATA_HOME and HOME through scoped guards
 * that put the old values back.
 */
#include "platform/settings/Settings.h"

#include <cstdlib>
#include <optional>

#include "SettingsFixture.h"
#include "platform/settings/SettingsStore.h"

using namespace dino;
using dino::test::SettingsFixture;

namespace {

class SettingsTest : public SettingsFixture {
  protected:
    void TearDown() override {
        // Closed before the base teardown, while the fixture still stands, so no open store
        // carries over into the next test.
        Settings::Close();
        SettingsFixture::TearDown();
    }
};

// Sets or clears an environment variable for one scope.
class EnvVar {
  public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied before setenv or unsetenv runs, because either may invalidate
        // the pointer getenv returned. If the variable was unset, old_ stays empty and the
        // destructor unsets it again.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Not copied, so the name must outlive the guard; the string literals used here do.
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST_F(SettingsTest, TwoLaunchesSharingAFolderSeeTheSameValues) {
    Settings::Open(dir_);  // first launch
    EXPECT_FALSE(Settings::HasKey("FirstRun"));
    Settings::SetString("FirstRun", "false");
    Settings::SetInt("RateInterval", Settings::GetInt("RateInterval", 0) + 1);
    Settings::Save();
    Settings::Close();

    Settings::Open(dir_);  // second launch
    EXPECT_TRUE(Settings::HasKey("FirstRun"));
    EXPECT_EQ(Settings::GetInt("RateInterval", 0), 1);
    EXPECT_EQ(Settings::Instance().filePath(), file());
    Settings::DeleteKey("FirstRun");
    // Opens the same folder again with no Save or Close after the delete; the key must still be
    // gone.
    Settings::Open(dir_);
    EXPECT_FALSE(Settings::HasKey("FirstRun"));
    Settings::DeleteAll();
    EXPECT_FALSE(Settings::HasKey("RateInterval"));
    EXPECT_TRUE(logged_.empty());
}

TEST_F(SettingsTest, UseBeforeOpenWarnsOnceAndStaysInMemory) {
    Settings::SetInt("early", 1);
    EXPECT_EQ(Settings::GetInt("early"), 1);
    EXPECT_TRUE(Settings::Instance().filePath().empty());
    LogEntry warning = OnlyLogged(LogLevel::Warning);
    EXPECT_NE(warning.message.find("Settings::Open"), std::string::npos) << warning.message;
}

TEST_F(SettingsTest, DefaultDataFolderFollowsXdgThenHome) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string expected;
    } cases[] = {
        {"/xdg/data", "/home/kid", "/xdg/data/dino-islands"},
        {std::nullopt, "/home/kid", "/home/kid/.local/share/dino-islands"},
        {"", "/home/kid", "/home/kid/.local/share/dino-islands"},
        {"relative/data", "/home/kid", "/home/kid/.local/share/dino-islands"},  // XDG: relative is ignored
    };
    for (auto& c : cases) {
        EnvVar xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(Settings::DefaultDataDir(), std::filesystem::path(c.expected)) << c.xdg.value_or("(unset)");
    }
}

TEST_F(SettingsTest, DefaultDataFolderWithoutHomeVariableAsksThePasswordDatabase) {
    EnvVar xdg("XDG_DATA_HOME", std::nullopt), home("HOME", std::nullopt);
    auto dir = Settings::DefaultDataDir();
    if (dir.empty()) GTEST_SKIP() << "this user has no home folder in the password database";
    EXPECT_TRUE(dir.is_absolute()) << dir;
    EXPECT_EQ(dir.filename(), "dino-islands");
    EXPECT_EQ(dir.parent_path().filename(), "share");
}
