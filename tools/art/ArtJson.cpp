/*
 * Builds the JSON text for a single sprite and for an atlas. The outer layout is written by hand
 * through Lines, while nlohmann::json dumps the keys and values, so quoting and escaping are left
 * to the library.
 */
#include "art/ArtJson.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace dino::art {

namespace {

// data-pivot="0.3 0" must read back as 0.3, not 0.30000001192092896.
double Tidy(float v) {
    // 0.3f times 1e6 rounds to 300000, and dividing as a double gives the value that prints as
    // 0.3.
    return std::round(static_cast<double>(v) * 1e6) / 1e6;
}

using Json = nlohmann::ordered_json;

// One key per line and each value on one line: small diffs, easy to read beside the drawings.
std::string Lines(const std::vector<std::pair<std::string, Json>>& members, int indent) {
    std::string pad(indent, ' ');
    std::string text = "{\n";
    for (size_t i = 0; i < members.size(); ++i) {
        text += pad + "  " + Json(members[i].first).dump() + ": " + members[i].second.dump();
        text += i + 1 < members.size() ? ",\n" : "\n";
    }
    return text + pad + "}";
}

}  // namespace

std::string ArtJson::Sprite(const std::string& name, int width, int height, const Pivot& pivot) {
    return Lines({{"texture", "Textures/" + name},
                  {"rect", {0, 0, width, height}},
                  {"pivot", {Tidy(pivot.x), Tidy(pivot.y)}},
                  {"pixelsPerUnit", kPixelsPerUnit}},
                 0) +
           "\n";
}

std::string ArtJson::Atlas(const std::string& name,
                           const std::vector<std::pair<std::string, PackRect>>& sprites) {
    std::vector<std::pair<std::string, Json>> list;
    // Four numbers in braces become a JSON array, such as [2,2,30,40].
    for (const auto& [sprite, r] : sprites) list.emplace_back(sprite, Json{r.x, r.y, r.w, r.h});
    std::string text = "{\n  \"texture\": " + Json("Textures/" + name).dump() + ",\n  \"sprites\": ";
    // Lines would split an empty object over two lines, so that case is written directly.
    return text + (list.empty() ? std::string("{}") : Lines(list, 2)) + "\n}\n";
}

}  // namespace dino::art
