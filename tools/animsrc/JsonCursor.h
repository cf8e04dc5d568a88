#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "animsrc/TextPositions.h"

namespace dino::animsrc {

// A read-only place in a source document that knows its file, its path and where its text is, so a
// complaint names all three. Every failing read throws SourceError.
class JsonCursor {
  public:
    JsonCursor(const nlohmann::json& value, const std::string& file, const TextPositions& places,
               std::string path = "");

    const nlohmann::json& value() const { return *value_; }
    const std::string& path() const { return path_; }
    // "file:line:col: path: " for messages about this value.
    std::string Where() const;
    [[noreturn]] void Fail(const std::string& what) const;

    // An object with only these keys: a misspelt field is an error, not a silently ignored wish.
    void ExpectObject(std::initializer_list<std::string_view> allowed) const;
    bool Has(std::string_view key) const;
    JsonCursor At(std::string_view key) const;  // fails when absent
    std::optional<JsonCursor> Find(std::string_view key) const;
    // Members in the order the file writes them.
    std::vector<std::pair<std::string, JsonCursor>> Members() const;
    std::vector<JsonCursor> Elements() const;

    bool IsString() const { return value_->is_string(); }
    bool IsArray() const { return value_->is_array(); }
    bool IsObject() const { return value_->is_object(); }
    bool IsNumber() const { return value_->is_number(); }
    double Number(double lo, double hi) const;
    int Integer(int lo, int hi) const;
    bool Boolean() const;
    std::string String() const;
    // [x, y]
    std::pair<double, double> Point() const;

  private:
    const nlohmann::json* value_;
    const std::string* file_;
    const TextPositions* places_;
    std::string path_;
};

}  // namespace dino::animsrc
