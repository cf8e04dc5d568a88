#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Recipe.h"

namespace dino::soundgen {

// The list of clips the game asks for, one a line: a name, then "loop" when the game plays it
// looped. "#" starts a comment.
class RequiredNames {
  public:
    struct Entry {
        std::string name;
        bool loop = false;
        int line = 0;
    };

    static std::vector<Entry> Read(const std::filesystem::path& file);

    // Throws RecipeError naming the list file and every name that has no recipe, or the first clip
    // that the game loops but whose recipe is not a loop.
    static void Check(const std::filesystem::path& file, const std::vector<ClipRecipe>& clips);
};

}  // namespace dino::soundgen
