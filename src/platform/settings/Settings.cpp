/*
 * Holds one process-wide SettingsStore and forwards the static calls to it, so they all share the
 * same values. It also works out the per-user data folder from the environment, with the password
 * database as the last resort.
 */
#include "platform/settings/Settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"

namespace dino {
namespace {

constexpr const char* kAppFolder = "dino-islands";

// A function-local static is built on first use, so it does not depend on the initialisation order
// of other files.
std::unique_ptr<SettingsStore>& Current() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

std::filesystem::path AbsoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    // The XDG rules say a relative value is to be ignored; the same holds for HOME here.
    if (!v || v[0] != '/') return {};
    return v;
}

std::filesystem::path HomeFromPasswordDatabase() {
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    // A missing entry returns 0 with found set to null, so both are tested. pw_dir points into
    // buf; the returned path copies it before buf is destroyed.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found || !found->pw_dir ||
        found->pw_dir[0] != '/')
        return {};
    return found->pw_dir;
}

}  // namespace

void Settings::Open(const std::filesystem::path& dataDir) {
    Current().reset();  // the old store has written everything; never two stores on one file
    Current() = std::make_unique<SettingsStore>(dataDir);
}

void Settings::Close() {
    Current().reset();
}

// The reference is valid until the next Open or Close. The fallback store stays current until
// then, so the warning is not repeated on each call, and its values are lost when it is replaced.
SettingsStore& Settings::Instance() {
    if (!Current()) {
        Log::Warning("Settings used before Settings::Open; values are kept in memory only");
        Current() = std::make_unique<SettingsStore>(std::filesystem::path());
    }
    return *Current();
}

std::filesystem::path Settings::DefaultDataDir() {
    // With XDG_DATA_HOME=/data the result is /data/dino-islands; a relative value falls through to
    // HOME.
    if (auto xdg = AbsoluteEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg / kAppFolder;
    auto home = AbsoluteEnv("HOME");
    if (home.empty()) home = HomeFromPasswordDatabase();
    if (home.empty()) return {};
    return home / ".local" / "share" / kAppFolder;
}

void Settings::SetInt(std::string_view key, int value) {
    Instance().SetInt(key, value);
}
int Settings::GetInt(std::string_view key, int defaultValue) {
    return Instance().GetInt(key, defaultValue);
}
void Settings::SetString(std::string_view key, std::string_view value) {
    Instance().SetString(key, value);
}
std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
    return Instance().GetString(key, defaultValue);
}
bool Settings::HasKey(std::string_view key) {
    return Instance().HasKey(key);
}
void Settings::DeleteKey(std::string_view key) {
    Instance().DeleteKey(key);
}
void Settings::DeleteAll() {
    Instance().DeleteAll();
}
void Settings::Save() {
    Instance().Save();
}

}  // namespace dino
