#pragma once
#include <map>
#include <string>
#include <string_view>

namespace dino::animsrc {

// Where each value of a JSON text (comments allowed) starts, by its path as the cursor writes it
// ("states.Hop.tracks.body[2].for"), so a complaint about a value can name its line and column.
// The JSON parser itself keeps no positions; this scans the text once with a small tokenizer.
class TextPositions {
  public:
    struct Place {
        int line = 0, column = 0;
    };

    explicit TextPositions(std::string_view text);

    // The place of the value at `path`, or of its nearest enclosing value; {0, 0} when unknown.
    Place Find(const std::string& path) const;
    // The line and column of a byte offset (as a parse error reports it).
    Place AtOffset(size_t offset) const;

  private:
    void Scan();
    void SkipSpace();
    void Value(const std::string& path);
    void Record(const std::string& path);

    std::string_view text_;
    size_t pos_ = 0;
    std::map<std::string, Place, std::less<>> places_;
};

}  // namespace dino::animsrc
