/*
 * Walks a parsed document with small cursors, each holding a value and the path that led to it.
 * Find and Elements make child cursors with a longer path, and the typed reads check kind and
 * range before returning. Failures go through Fail, which looks the path up in the position table
 * to say where the text is. Cursors keep only pointers to the document, file name and table, so
 * those three must outlive them.
 */
#include "animsrc/JsonCursor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "animsrc/SourceError.h"

namespace dino::animsrc {

namespace {

std::string Text(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

JsonCursor::JsonCursor(const nlohmann::json& value, const std::string& file, const TextPositions& places,
                       std::string path)
    : value_(&value), file_(&file), places_(&places), path_(std::move(path)) {}

// A place without a positive line counts as unknown, and the message then carries only file and
// path.
std::string JsonCursor::Where() const {
    std::string out = *file_;
    TextPositions::Place p = places_->Find(path_);
    if (p.line > 0) out += ":" + std::to_string(p.line) + ":" + std::to_string(p.column);
    out += ": ";
    if (!path_.empty()) out += path_ + ": ";
    return out;
}

void JsonCursor::Fail(const std::string& what) const {
    throw SourceError(Where() + what);
}

void JsonCursor::ExpectObject(std::initializer_list<std::string_view> allowed) const {
    if (!value_->is_object()) Fail("expected an object");
    // items() goes in sorted key order, so with several unknown keys the alphabetically first is
    // reported.
    for (auto& [k, v] : value_->items()) {
        if (std::find(allowed.begin(), allowed.end(), k) != allowed.end()) continue;
        std::string list;
        for (auto a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
        // Failing on the child puts the unknown key's own position in the message, not the
        // object's.
        At(k).Fail("unknown key (known here: " + list + ")");
    }
}

bool JsonCursor::Has(std::string_view key) const {
    return value_->is_object() && value_->contains(std::string(key));
}

// Fail never returns, so `found` holds a value at the dereference.
JsonCursor JsonCursor::At(std::string_view key) const {
    auto found = Find(key);
    if (!found) Fail("missing \"" + std::string(key) + "\"");
    return *found;
}

// A key whose value is null still counts as found. Paths grow as "states", then "states.idle", and
// must match the spelling the position table uses, or messages lose their line.
std::optional<JsonCursor> JsonCursor::Find(std::string_view key) const {
    if (!value_->is_object()) return std::nullopt;
    auto it = value_->find(std::string(key));
    if (it == value_->end()) return std::nullopt;
    return JsonCursor(*it, *file_, *places_,
                      path_.empty() ? std::string(key) : path_ + "." + std::string(key));
}

std::vector<std::pair<std::string, JsonCursor>> JsonCursor::Members() const {
    if (!value_->is_object()) Fail("expected an object");
    std::vector<std::pair<std::string, JsonCursor>> out;
    // Find cannot come back empty here, as k was taken from this same object.
    for (auto& [k, v] : value_->items()) out.emplace_back(k, *Find(k));
    // nlohmann keeps keys sorted; the file's order is the order of their places in the text.
    std::stable_sort(out.begin(), out.end(), [&](const auto& a, const auto& b) {
        // Members with equal places keep their sorted key order, because the sort is stable.
        TextPositions::Place pa = places_->Find(a.second.path()), pb = places_->Find(b.second.path());
        return std::pair(pa.line, pa.column) < std::pair(pb.line, pb.column);
    });
    return out;
}

std::vector<JsonCursor> JsonCursor::Elements() const {
    if (!value_->is_array()) Fail("expected an array");
    std::vector<JsonCursor> out;
    for (size_t i = 0; i < value_->size(); ++i)
        out.emplace_back((*value_)[i], *file_, *places_, path_ + "[" + std::to_string(i) + "]");
    return out;
}

double JsonCursor::Number(double lo, double hi) const {
    if (!value_->is_number() || !std::isfinite(value_->get<double>()))
        Fail("expected a number in " + Text(lo) + ".." + Text(hi));
    double v = value_->get<double>();
    // Both bounds are allowed values.
    if (v < lo || v > hi) Fail(Text(v) + " is out of range " + Text(lo) + ".." + Text(hi));
    return v;
}

// A value written 2.0 is refused, since it parses as a float. The range check comes before the
// cast, so the result fits an int.
int JsonCursor::Integer(int lo, int hi) const {
    if (!value_->is_number_integer()) Fail("expected a whole number");
    return static_cast<int>(Number(lo, hi));
}

bool JsonCursor::Boolean() const {
    if (!value_->is_boolean()) Fail("expected true or false");
    return value_->get<bool>();
}

// An empty string is refused like a wrong type.
std::string JsonCursor::String() const {
    if (!value_->is_string() || value_->get<std::string>().empty()) Fail("expected a name");
    return value_->get<std::string>();
}

std::pair<double, double> JsonCursor::Point() const {
    // The size is checked first, so the two indexed reads below exist.
    if (!value_->is_array() || value_->size() != 2) Fail("expected a point [x, y]");
    auto e = Elements();
    return {e[0].Number(-1e4, 1e4), e[1].Number(-1e4, 1e4)};
}

}  // namespace dino::animsrc
