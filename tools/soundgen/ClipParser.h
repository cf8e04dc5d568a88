#pragma once

#include <string>

#include "JsonCursor.h"
#include "Recipe.h"

namespace dino::soundgen {

// Turns the JSON of one clip (already merged with its base) into a ClipRecipe.
class ClipParser {
  public:
    static ClipRecipe Parse(const std::string& name, const JsonCursor& j);

  private:
    static Effect ParseEffect(const JsonCursor& j);
};

}  // namespace dino::soundgen
