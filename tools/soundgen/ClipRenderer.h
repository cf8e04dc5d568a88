#pragma once

#include <vector>

#include "Recipe.h"

namespace dino::soundgen {

// Renders a whole clip to mono samples in [-1, 1]: its layers mixed, its effects applied, scaled to
// its peak. One-shots get a few milliseconds of fade at each end so they never click on or off.
// A recipe that renders silence throws RecipeError naming the clip.
class ClipRenderer {
  public:
    static std::vector<float> Render(const ClipRecipe& clip);
};

}  // namespace dino::soundgen
