#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dino {

// The sorting layers, drawn back to front in table order. The table starts as just "Default"; the
// game sets its own at start-up. A layer's id is its place in the table.
class SortingLayers {
  public:
    // "Default" is kept (added at the front when missing); duplicates and empty names are dropped.
    static void Set(std::vector<std::string> backToFront);
    static const std::vector<std::string>& names();
    static int NameToID(std::string_view name);  // -1 when the table has no such layer
    static std::string IDToName(int id);         // empty when out of range
    // The drawing rank of a renderer's layer name. An unknown name ranks as "Default", with one
    // warning per name.
    static int Rank(std::string_view name);
    // Bumped by Set, for callers that cache ranks.
    static uint32_t version();
};

}  // namespace dino
