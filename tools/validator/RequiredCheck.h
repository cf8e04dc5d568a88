#pragma once
#include "validator/CheckContext.h"

namespace dino::validate {

// Fields the code declares `Required<...>` (read from the sources by SourceScanner) must be set by
// every scene that places the script: a reference not null, a text or a list not empty. Templates
// are not checked, since a template may leave a field to the scenes that place it (the nest leaves
// its dinosaur); their copies in the scenes are.
class RequiredCheck {
  public:
    static void Run(CheckContext& ctx);
};

}  // namespace dino::validate
