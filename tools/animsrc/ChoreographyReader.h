#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "animsrc/Choreography.h"

namespace dino::animsrc {

class JsonCursor;

// Reads an animation source (assets/anim/*.json, comments allowed) into a Choreography, checking
// everything: unknown keys, parts the template lacks, times outside a state, durations. The first
// fault throws SourceError with the file, line:column and JSON path. The source form is described
// in docs/animation.md.
class ChoreographyReader {
  public:
    // `resources` is where the template the source names is read from (assets/Resources).
    explicit ChoreographyReader(std::filesystem::path resources) : resources_(std::move(resources)) {}

    Choreography Read(std::string_view text, const std::string& file) const;

  private:
    std::filesystem::path resources_;
};

}  // namespace dino::animsrc
