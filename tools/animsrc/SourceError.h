#pragma once
#include <stdexcept>
#include <string>

namespace dino::animsrc {

// A fault in an animation source (or in a template it reads), its message already naming the file
// and the place: "assets/anim/x.json:12:7: states.Hop.tracks.body[2].for: expected ...".
class SourceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace dino::animsrc
