/*
 * Keeps settings in a map that mirrors one JSON file. Construction prepares the folder, clears a
 * leftover temporary file and loads the map; after that, reads touch only the map, and changes
 * update it and rewrite the whole file. An empty file_ is the shared sign for memory-only mode,
 * and WriteThrough checks it before touching the disk.
 */
#include "platform/settings/SettingsStore.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/json/JsonText.h"
#include "platform/log/Log.h"
#include "platform/settings/AtomicFile.h"

namespace dino {
namespace {

using nlohmann::json;

// Enough to set aside a bad file on every launch for years without reusing a name.
constexpr int kMaxAsideNumber = 10000;

std::string Quoted(const std::filesystem::path& p) {
    return "\"" + p.string() + "\"";
}

bool ReadWhole(const std::filesystem::path& file, std::string& text, std::string& reason) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buf;
    // An empty file sets the fail bit on buf, not on in, so it counts as read and gives empty
    // text.
    if (in) buf << in.rdbuf();
    if (!in || in.bad()) {
        reason = "cannot be read";
        return false;
    }
    text = std::move(buf).str();
    return true;
}

// Accepts whole numbers that an int can hold: 2147483647 passes, while 2147483648, 1.0 and true do
// not.
bool FitsInt(const json& v) {
    using Limits = std::numeric_limits<int>;
    // Unsigned values are compared first, because converting a huge one to int64_t could wrap to a
    // small negative number that passes the range test below.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t{Limits::max()};
    if (!v.is_number_integer()) return false;
    auto i = v.get<int64_t>();
    return i >= Limits::min() && i <= Limits::max();
}

}  // namespace

SettingsStore::SettingsStore(const std::filesystem::path& dataDir) {
    if (dataDir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        Log::Error("Settings: cannot create the data folder " + Quoted(dataDir) + " (" + ec.message() +
                   "); settings are kept in memory only");
        return;
    }
    // Set only once the folder exists, so the early returns above leave the store in memory-only
    // mode.
    file_ = dataDir / kFileName;
    RemoveStaleTemporary();
    Load();
}

void SettingsStore::RemoveStaleTemporary() {
    // A write killed before its rename leaves the temporary file behind; the settings file itself
    // is still whole (the old one or the new one), so the leftover is only clutter.
    std::filesystem::path temp = file_;
    temp += ".tmp";
    std::error_code ec;
    if (std::filesystem::remove(temp, ec))
        Log::Info("Settings: removed " + Quoted(temp) + " left by an interrupted write");
    else if (ec)
        Log::Warning("Settings: cannot remove the leftover " + Quoted(temp) + " (" + ec.message() + ")");
}

void SettingsStore::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;  // first launch
    std::string text, reason;
    if (!ReadWhole(file_, text, reason)) return SetAside(reason);
    json doc;
    JsonTextError error;
    // The store writes plain JSON, so a comment is as much damage as anything else.
    if (!ParseJsonText(text, doc, error, JsonComments::Refused))
        return SetAside("is not valid JSON (" + error.Located() + ")");
    if (!doc.is_object()) return SetAside("is not a JSON object");
    // Loading is all or nothing: one value of another kind rejects the whole file.
    for (auto& [key, v] : doc.items()) {
        if (v.is_string()) {
            values_[key] = v.get<std::string>();
        } else if (FitsInt(v)) {
            values_[key] = v.get<int>();
        } else {
            // Drops the keys read before the bad one, so the store really starts empty.
            values_.clear();
            return SetAside("holds \"" + key + "\" that is neither a string nor a 32-bit integer");
        }
    }
}

// Moves the bad file to the first free name: if .corrupt-1 and .corrupt-2 exist, it becomes
// .corrupt-3. After a successful move file_ is kept, so the next change creates a fresh settings
// file.
void SettingsStore::SetAside(const std::string& reason) {
    std::error_code ec;
    for (int n = 1; n <= kMaxAsideNumber; ++n) {
        std::filesystem::path aside = file_;
        aside += ".corrupt-" + std::to_string(n);
        // Rename would silently replace an existing file here, losing an earlier damaged copy.
        if (std::filesystem::exists(aside, ec)) continue;
        std::filesystem::rename(file_, aside, ec);
        // Leaves the loop with ec set, so the message below can give the cause. When every number
        // is taken ec is clear and the cause is left out.
        if (ec) break;
        Log::Warning("Settings: " + Quoted(file_) + " " + reason + "; moved it to " + Quoted(aside) +
                     " and starting with empty settings");
        return;
    }
    Log::Error("Settings: " + Quoted(file_) + " " + reason + " and cannot be moved aside" +
               (ec ? " (" + ec.message() + ")" : std::string()) +
               "; it is left untouched and settings are kept in memory only");
    file_.clear();  // writing now would destroy the file we could not keep
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void SettingsStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    // The variant compares type as well as value, so replacing the integer 1 with the string "1"
    // is a change and gets written. An equal value costs no disk write, and does not retry a
    // failed one either; Save does that.
    if (it != values_.end() && it->second == value) return;
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    WriteThrough();
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    // get_if gives null when the key holds the other type, so a missing key and a wrong type both
    // end in the default.
    const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    WriteThrough();
}

// The file is not removed but rewritten as an empty object, even if the map was already empty.
void SettingsStore::DeleteAll() {
    values_.clear();
    WriteThrough();
}

void SettingsStore::Save() {
    if (unsaved_) WriteThrough();
}

// Writes the full map each time, so a later successful change also stores values whose own write
// failed.
void SettingsStore::WriteThrough() {
    if (file_.empty()) return;
    // Starts as an object because a default json value is null, which Load would reject when no
    // keys are left.
    json doc = json::object();
    for (auto& [key, v] : values_) std::visit([&, &k = key](auto& x) { doc[k] = x; }, v);
    // Invalid UTF-8 in a string is stored with replacement characters rather than failing the save.
    std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    std::string error;
    unsaved_ = !WriteFileAtomically(file_, text, error);
    if (unsaved_)
        Log::Error("Settings: could not save " + Quoted(file_) + ": " + error +
                   "; the values are kept in memory for this session");
}

}  // namespace dino
