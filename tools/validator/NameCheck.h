#pragma once
#include "validator/CheckContext.h"

namespace dino::validate {

// Clip, template and scene names: those the code asks for (the source scan) and the scene names
// that scenes carry in their fields (a logo's _NextLevelName, the islands of the selection screen,
// which are named after their levels).
class NameCheck {
  public:
    static void Run(CheckContext& ctx);
};

}  // namespace dino::validate
