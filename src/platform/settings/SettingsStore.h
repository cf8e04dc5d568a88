#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace dino {

// Persistent key-value store: integers and strings in one JSON file, `settings.json` in the user
// data folder. Every change is written through at once, atomically, so a crash never loses or
// half-writes a value. A key holds one type at a time; reading it as the other type gives the default.
//
// Bad files never stop the game: a file that cannot be read or parsed is renamed to
// `settings.json.corrupt-<n>` (never deleted) with one warning saying where it broke (line and
// column), and the store starts empty. A failed
// write is logged as an error and the values stay in memory for the session.
class SettingsStore {
  public:
    static constexpr std::string_view kFileName = "settings.json";

    // Reads <dataDir>/settings.json, creating the folder when needed and removing a settings.json.tmp
    // that a killed write left behind. An empty dataDir gives a
    // store that lives in memory only.
    explicit SettingsStore(const std::filesystem::path& dataDir);

    void SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Changes are already on disk; this only retries a write that failed earlier.
    void Save();

    // Empty when the store lives in memory only.
    const std::filesystem::path& filePath() const { return file_; }

  private:
    using Value = std::variant<int, std::string>;

    void RemoveStaleTemporary();
    void Load();
    void SetAside(const std::string& reason);
    void Set(std::string_view key, Value value);
    void WriteThrough();

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool unsaved_ = false;
};

}  // namespace dino
