#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace dino::waterbake {

struct BakeResult {
    bool ok = false;
    int waters = 0;          // water objects baked
    int templateWaters = 0;  // waters placed from templates: built when they wake instead
    std::string text;        // the baked scene (only when waters > 0)
    std::vector<std::string> errors;
};

// The authoring step of the water surfaces, run on a scene file: every object of the scene written
// with a Water component gets CreateWater, and the scene is written back with the built arrays,
// the water's colliders and renderer, and its "Trigger" detector children. Everything else stays
// as the file has it (comments aside). The scene is read whole, so every type and asset it names
// must be there; an unreadable scene is refused with the reader's messages.
class WaterBake {
  public:
    static BakeResult BakeScene(std::string_view text, const std::string& file);
    // Whether a scene's text names the Water component at all (cheap: no parsing).
    static bool MentionsWater(std::string_view text);
};

}  // namespace dino::waterbake
