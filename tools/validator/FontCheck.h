#pragma once
#include "validator/CheckContext.h"

namespace dino::validate {

// The fonts a packaged game carries in Resources/Fonts (there is no system font folder to fall back
// on in a phone's package): each opens at the face the labels use and has the glyphs of its script,
// and the text of every label in the data is covered whole by one of them (a label never mixes
// faces). Labels are components whose type name ends in "Label" with a string field "text".
class FontCheck {
  public:
    static void Run(CheckContext& ctx, const std::filesystem::path& resources);
};

}  // namespace dino::validate
