/*
 * Reads and writes the JSON manifest of a bundle. Parse works from the outside in: format,
 * version, the bundle's own fields, each entry through ParseEntry, and last that the main asset is
 * among the entries. It fills a local manifest and moves it to the caller once everything has
 * passed, so a failure leaves the caller's object as it was. ToJson writes the same fields back
 * without checking them.
 */
#include "platform/bundle/BundleManifest.h"
#include "platform/json/JsonText.h"

#include <nlohmann/json.hpp>
#include <set>

namespace dino {

using nlohmann::json;

namespace {
// Gives false for a missing key, a value that is not a string and an empty string alike, and
// leaves `out` untouched then.
bool Str(const json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string() || it->get<std::string>().empty()) return false;
    out = it->get<std::string>();
    return true;
}

bool ParseEntry(const json& j, size_t i, BundleEntry& e, std::string& error) {
    std::string where = "entries[" + std::to_string(i) + "]";
    if (!j.is_object()) return error = where + ": expected { \"type\", \"path\", \"name\", \"file\" }", false;
    // This pass names the first bad field, as in "entries[1].file: expected a non-empty string"
    // for the second entry; the four reads below can then not fail.
    for (const char* key : {"type", "path", "name", "file"}) {
        std::string v;
        if (!Str(j, key, v)) return error = where + "." + key + ": expected a non-empty string", false;
    }
    Str(j, "type", e.type);
    Str(j, "path", e.path);
    Str(j, "name", e.name);
    Str(j, "file", e.file);
    return true;
}
}  // namespace

std::string_view BundleKindName(BundleKind kind) {
    return kind == BundleKind::Scene ? "scene" : "template";
}

// Type and path are matched together because one path may be listed under two types. The pointer
// goes into `entries` and is void once that vector is reallocated or destroyed.
const BundleEntry* BundleManifest::mainEntry() const {
    for (const auto& e : entries)
        if (e.path == main && e.type == mainType()) return &e;
    return nullptr;
}

bool BundleManifest::Parse(std::string_view text, BundleManifest& out, std::string& error) {
    json j;
    JsonTextError bad;
    if (!ParseJsonText(text, j, bad, JsonComments::Refused))
        return error = "the manifest is not a JSON object: " + bad.Located(), false;
    if (!j.is_object()) return error = "the manifest is not a JSON object", false;
    std::string format;
    if (!Str(j, "format", format) || format != kFormat)
        return error = std::string("the manifest is not a bundle manifest (\"format\" is not \"") + kFormat +
                       "\")",
               false;
    auto v = j.find("formatVersion");
    // Only a JSON integer counts: 1.0 and "1" are refused as well.
    if (v == j.end() || !v->is_number_integer()) return error = "the manifest has no formatVersion", false;
    BundleManifest m;
    m.formatVersion = v->get<int>();
    // Tested before the remaining fields, so a manifest of another version is reported as such and
    // not as one with a missing field.
    if (m.formatVersion != kFormatVersion)
        return error = "format version " + std::to_string(m.formatVersion) +
                       " is not supported (this build reads version " + std::to_string(kFormatVersion) + ")",
               false;
    if (!Str(j, "name", m.name)) return error = "the manifest's name: expected a non-empty string", false;
    std::string kind;
    if (!Str(j, "kind", kind) || (kind != "template" && kind != "scene"))
        return error = "the manifest's kind: expected \"template\" or \"scene\"", false;
    m.kind = kind == "scene" ? BundleKind::Scene : BundleKind::Template;
    if (!Str(j, "main", m.main)) return error = "the manifest's main: expected the main asset's path", false;
    auto list = j.find("entries");
    if (list == j.end() || !list->is_array())
        return error = "the manifest's entries: expected an array", false;
    std::set<std::pair<std::string, std::string>> seen;
    for (size_t i = 0; i < list->size(); ++i) {
        BundleEntry e;
        if (!ParseEntry((*list)[i], i, e, error)) return false;
        if (!seen.insert({e.type, e.path}).second)
            return error = "entries[" + std::to_string(i) + "]: " + e.type + " \"" + e.path +
                           "\" is listed twice",
                   false;
        m.entries.push_back(std::move(e));
    }
    // mainType depends on kind, so this comes after kind is set. AssetBundle::Register
    // dereferences mainEntry without a test and relies on this check.
    if (!m.mainEntry())
        return error = "the main asset \"" + m.main + "\" is not among the entries as a " + m.mainType() +
                       " (a " + std::string(BundleKindName(m.kind)) + " bundle's main asset is one)",
               false;
    out = std::move(m);
    return true;
}

std::string BundleManifest::ToJson() const {
    json list = json::array();
    for (const auto& e : entries)
        list.push_back({{"type", e.type}, {"path", e.path}, {"name", e.name}, {"file", e.file}});
    // nlohmann's default object sorts its keys, so the text starts with "entries" and does not
    // follow the order written here.
    json j = {{"format", kFormat}, {"formatVersion", formatVersion},
              {"name", name},      {"kind", std::string(BundleKindName(kind))},
              {"main", main},      {"entries", std::move(list)}};
    return j.dump(2);
}

}  // namespace dino
