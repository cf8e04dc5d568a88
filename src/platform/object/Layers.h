#pragma once
#include <string>
#include <string_view>

namespace dino {

// The 32 object layers (cameras cull by them, queries mask by them). Built-in names as the usual
// engines have them; the game names the rest at start-up.
class Layers {
  public:
    static constexpr int kCount = 32;
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);      // empty when unnamed
    static void SetName(int layer, std::string name);
    static int Mask(std::string_view name) {
        int l = NameToLayer(name);
        return l < 0 ? 0 : 1 << l;
    }
};

}  // namespace dino
