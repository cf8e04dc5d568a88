#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace dino::soundgen {

// A read-only position inside a recipe document that knows its file and JSON pointer, so every
// complaint about a value can say exactly where it is. Failing throws RecipeError.
class JsonCursor {
  public:
    JsonCursor(const nlohmann::json& value, std::string file, std::string path);

    const nlohmann::json& value() const { return *value_; }
    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }

    [[noreturn]] void Fail(const std::string& what) const;

    // Object access. The object must have only the given keys: a misspelt field is an error, not a
    // silently ignored wish.
    void ExpectObject(std::initializer_list<std::string_view> allowed) const;
    void RequireObject() const;
    bool Has(std::string_view key) const;
    JsonCursor At(std::string_view key) const;  // fails when absent
    std::optional<JsonCursor> Find(std::string_view key) const;
    std::vector<std::string> Keys() const;

    // Array access.
    std::vector<JsonCursor> Elements() const;

    // Typed reads of this value.
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    double Number(double lo, double hi) const;
    int Integer(int lo, int hi) const;
    bool Boolean() const;
    std::string String() const;

    // Typed reads of a member, with a default when it is absent.
    double Number(std::string_view key, double lo, double hi, double fallback) const;
    int Integer(std::string_view key, int lo, int hi, int fallback) const;
    bool Boolean(std::string_view key, bool fallback) const;

  private:
    std::string KindName() const;

    const nlohmann::json* value_;
    std::string file_;
    std::string path_;
};

}  // namespace dino::soundgen
