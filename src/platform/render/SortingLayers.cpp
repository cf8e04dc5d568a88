/*
 * Holds the one table of layer names, where a name's index serves as both its id and its drawing
 * rank. Set replaces the table and bumps the version, which tells callers such as
 * Renderer::SortingRank to drop cached ranks.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "platform/log/Log.h"

namespace dino {

namespace {
struct Table {
    std::vector<std::string> names{"Default"};
    std::set<std::string, std::less<>> warned;
    uint32_t version = 1;
};
Table& T() {
    static Table t;
    return t;
}
}  // namespace

// {"Back", "", "Back", "Front"} becomes {"Default", "Back", "Front"}, so "Back" gets id 1. A
// "Default" already in the list keeps its place.
void SortingLayers::Set(std::vector<std::string> backToFront) {
    std::vector<std::string> clean;
    for (auto& n : backToFront)
        if (!n.empty() && std::find(clean.begin(), clean.end(), n) == clean.end())
            clean.push_back(std::move(n));
    if (std::find(clean.begin(), clean.end(), "Default") == clean.end())
        clean.insert(clean.begin(), "Default");
    T().names = std::move(clean);
    // A name unknown to the new table is reported again, even if it was reported before.
    T().warned.clear();
    ++T().version;
}

const std::vector<std::string>& SortingLayers::names() {
    return T().names;
}

int SortingLayers::NameToID(std::string_view name) {
    const auto& n = T().names;
    auto it = std::find(n.begin(), n.end(), name);
    return it == n.end() ? -1 : static_cast<int>(it - n.begin());
}

std::string SortingLayers::IDToName(int id) {
    const auto& n = T().names;
    return id >= 0 && static_cast<size_t>(id) < n.size() ? n[static_cast<size_t>(id)] : std::string{};
}

int SortingLayers::Rank(std::string_view name) {
    int id = NameToID(name);
    if (id >= 0) return id;
    if (T().warned.emplace(name).second)
        Log::Warning("unknown sorting layer \"" + std::string(name) +
                     "\": drawn as \"Default\" (known layers are set "
                     "with SortingLayers::Set)");
    // Looked up rather than taken as 0, since "Default" may stand anywhere; Set guarantees it
    // exists.
    return NameToID("Default");
}

uint32_t SortingLayers::version() {
    return T().version;
}

}  // namespace dino
