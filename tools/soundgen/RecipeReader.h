#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Recipe.h"

namespace dino::soundgen {

// Reads recipe files: {"clips": {"<name>": {clip}, ...}}. Clip names are unique across all files; a
// clip may name a "base" clip (in any file) whose recipe it patches (JSON merge patch: objects merge,
// anything else replaces, null removes); "usedBy" and "abstract" are not inherited. An abstract clip is
// only a base: it is checked like any other but never written out. The first problem found throws
// RecipeError.
class RecipeReader {
  public:
    RecipeReader();
    ~RecipeReader();

    void AddFile(const std::filesystem::path& file);
    void AddText(const std::string& text, const std::string& fileLabel);  // tests and tools

    // All clips, sorted by name, each validated.
    std::vector<ClipRecipe> Clips() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace dino::soundgen
