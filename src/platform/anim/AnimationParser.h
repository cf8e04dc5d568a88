#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dino {

class AnimationClip;
class AnimatorController;

// Reads animation clips (".anim.json") and animator controllers (".controller.json"); the formats
// are described at the top of AnimationParser.cpp. Reading validates everything: a file with any
// error is refused whole, and every error names the file, the JSON path and what was expected.
// Referenced assets (a controller's clips, the sprites of a clip's keys) come through AssetResolver.
// The asset loaders for both extensions are registered at start-up.
class AnimationParser {
  public:
    static std::shared_ptr<AnimationClip> ParseClip(std::string_view text, const std::string& file,
                                                    std::vector<std::string>& errors);
    static std::shared_ptr<AnimatorController> ParseController(std::string_view text, const std::string& file,
                                                               std::vector<std::string>& errors);
    // The first few errors in full, then how many more.
    static std::string Summary(const std::vector<std::string>& errors);
};

}  // namespace dino
