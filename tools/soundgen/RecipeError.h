#pragma once

#include <stdexcept>
#include <string>

namespace dino::soundgen {

// Anything wrong with the input: one line naming the file, where in it, and what is wrong.
// `where` is a JSON pointer ("/clips/pop/layers/0/freq"), a text position ("line 3, column 7"), or
// empty when the whole file is at fault.
class RecipeError : public std::runtime_error {
  public:
    RecipeError(const std::string& file, const std::string& where, const std::string& what)
        : std::runtime_error(OneLine(file + ": " + (where.empty() ? "" : where + ": ") + what)) {}

  private:
    // Keys and values quoted in a message may hold line breaks; the message must stay one line.
    static std::string OneLine(std::string s) {
        std::string out;
        for (char c : s) {
            if (c == '\n') {
                out += "\\n";
            } else if (c == '\r') {
                out += "\\r";
            } else {
                out += c;
            }
        }
        return out;
    }
};

}  // namespace dino::soundgen
