#pragma once
#include <stdexcept>
#include <string>

namespace dino::art {

// A problem with the art sources or the output folder. The message is one line that starts with the
// file it is about, so a failed build shows exactly one line a person can act on.
class ArtError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace dino::art
