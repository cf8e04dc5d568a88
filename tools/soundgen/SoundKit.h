#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "AudioEncoder.h"

namespace dino::soundgen {

struct KitOptions {
    std::vector<std::filesystem::path> recipes;
    std::filesystem::path outDir;
    std::optional<std::filesystem::path> required;  // list of names that must have recipes
    std::optional<std::filesystem::path> stamp;     // touched after a successful build
    AudioFormat format = AudioFormat::Ogg;
    unsigned jobs = 0;   // 0: one per core
    std::string toolId;  // changes whenever the synthesizer does, so its output is rebuilt
};

struct KitReport {
    std::size_t clips = 0;     // clips in the recipes, not counting abstract bases
    std::size_t rendered = 0;  // rendered by this run
    std::size_t removed = 0;   // files of clips that no longer have recipes
};

// Builds the game's sound files from the recipe files. All input is read and checked before anything
// is written; the clips that need it are rendered to temporary files, and only when every one has
// succeeded are they renamed into place. Any failure throws (RecipeError for bad input) and leaves
// the output folder as it was.
class SoundKit {
  public:
    static KitReport Build(const KitOptions& options);
};

}  // namespace dino::soundgen
