#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace dino {

class SettingsStore;

// The engine-wide settings store, as scripts reach it: `Settings::GetInt("RateInterval", 0)`.
// The engine opens it once at start with the user data folder; a use before that works on a
// memory-only store and warns once. Main thread only.
class Settings {
  public:
    // Opens <dataDir>/settings.json as the engine-wide store, replacing any store opened before.
    static void Open(const std::filesystem::path& dataDir);
    // Drops the engine-wide store (tests; the engine at shutdown). Values are already on disk.
    static void Close();
    static SettingsStore& Instance();

    // The per-user data folder: $XDG_DATA_HOME/dino-islands, else ~/.local/share/dino-islands.
    // Empty when neither variable nor the password database names an absolute home folder.
    static std::filesystem::path DefaultDataDir();

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};

}  // namespace dino
