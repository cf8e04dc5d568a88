/*
 * Wraps one value of a parsed JSON document together with its file name and pointer path. At, Find
 * and Elements step down to child cursors that extend the path, the typed reads check kind and
 * range, and a failed check ends in Fail, which throws with the place attached. A read with a
 * fallback uses it only when Has finds no such member; one that is present but wrong is still an
 * error.
 */
#include "JsonCursor.h"

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "RecipeError.h"

namespace dino::soundgen {

namespace {

// JSON pointer escaping: "~" and "/" inside a key.
std::string Escape(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') {
            // Escaping keeps the path unambiguous: the key "a/b" becomes "a~1b", not two steps.
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

std::string Show(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

}  // namespace

// Only the address of the value is kept, so the document must outlive this cursor and the children
// made from it.
JsonCursor::JsonCursor(const nlohmann::json& value, std::string file, std::string path)
    : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

void JsonCursor::Fail(const std::string& what) const {
    throw RecipeError(file_, path_.empty() ? "/" : path_, what);
}

std::string JsonCursor::KindName() const {
    switch (value_->type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        // The library has separate types for signed, unsigned and floating-point numbers, which
        // all land here.
        default:
            return "a number";
    }
}

void JsonCursor::RequireObject() const {
    if (!value_->is_object()) Fail("expected an object, found " + KindName());
}

void JsonCursor::ExpectObject(std::initializer_list<std::string_view> allowed) const {
    RequireObject();
    for (const auto& [key, v] : value_->items()) {
        bool known = false;
        for (std::string_view a : allowed) known = known || a == key;
        if (known) continue;
        std::string list;
        for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
        // The complaint is raised from a cursor on the unknown member, so the path names the
        // misspelt key and not its parent.
        JsonCursor(v, file_, path_ + "/" + Escape(key))
            .Fail("unknown field \"" + key + "\" (known: " + list + ")");
    }
}

bool JsonCursor::Has(std::string_view key) const {
    // A value that is not an object has no members. A member set to null counts as present, so a
    // typed read of it fails and takes no default.
    return value_->is_object() && value_->contains(key);
}

JsonCursor JsonCursor::At(std::string_view key) const {
    if (!Has(key)) Fail("missing field \"" + std::string(key) + "\"");
    return JsonCursor(value_->at(std::string(key)), file_, path_ + "/" + Escape(key));
}

std::optional<JsonCursor> JsonCursor::Find(std::string_view key) const {
    if (!Has(key)) return std::nullopt;
    return At(key);
}

std::vector<std::string> JsonCursor::Keys() const {
    std::vector<std::string> keys;
    // The library's default object is a sorted map, so keys come in alphabetical order, not file
    // order.
    for (const auto& [key, v] : value_->items()) keys.push_back(key);
    return keys;
}

std::vector<JsonCursor> JsonCursor::Elements() const {
    if (!value_->is_array()) Fail("expected an array, found " + KindName());
    std::vector<JsonCursor> out;
    for (std::size_t i = 0; i < value_->size(); ++i) {
        out.emplace_back((*value_)[i], file_, path_ + "/" + std::to_string(i));
    }
    return out;
}

bool JsonCursor::IsNumber() const {
    return value_->is_number();
}
bool JsonCursor::IsString() const {
    return value_->is_string();
}
bool JsonCursor::IsArray() const {
    return value_->is_array();
}

double JsonCursor::Number(double lo, double hi) const {
    if (!value_->is_number()) Fail("expected a number, found " + KindName());
    const double v = value_->get<double>();
    // Both bounds are allowed. NaN slips through both comparisons, hence the separate finite test.
    if (!std::isfinite(v) || v < lo || v > hi) {
        Fail("value " + Show(v) + " is out of range [" + Show(lo) + ", " + Show(hi) + "]");
    }
    return v;
}

int JsonCursor::Integer(int lo, int hi) const {
    const double v = Number(lo, hi);
    // 3.0 is accepted and 3.5 is not; the int bounds already checked keep the cast from
    // overflowing.
    if (v != std::floor(v)) Fail("expected a whole number, found " + Show(v));
    return static_cast<int>(v);
}

bool JsonCursor::Boolean() const {
    if (!value_->is_boolean()) Fail("expected true or false, found " + KindName());
    return value_->get<bool>();
}

std::string JsonCursor::String() const {
    if (!value_->is_string()) Fail("expected a string, found " + KindName());
    return value_->get<std::string>();
}

double JsonCursor::Number(std::string_view key, double lo, double hi, double fallback) const {
    // The fallback is returned without a range check.
    return Has(key) ? At(key).Number(lo, hi) : fallback;
}

int JsonCursor::Integer(std::string_view key, int lo, int hi, int fallback) const {
    return Has(key) ? At(key).Integer(lo, hi) : fallback;
}

bool JsonCursor::Boolean(std::string_view key, bool fallback) const {
    return Has(key) ? At(key).Boolean() : fallback;
}

}  // namespace dino::soundgen
