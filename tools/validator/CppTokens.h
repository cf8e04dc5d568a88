#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace dino::validate {

struct Token {
    enum class Kind { Identifier, String, Number, Punct } kind = Kind::Punct;
    // Identifiers and punctuation as written ("->" and "::" are one token); a string literal's
    // content with its escapes decoded and adjacent literals joined.
    std::string text;
    int line = 1;

    bool Is(std::string_view punct) const { return kind == Kind::Punct && text == punct; }
};

// Just enough of a C++ lexer to find calls in game code: comments go, string and character
// literals (raw strings included) stay whole, so a "(" inside a string or a call inside a comment
// never counts.
class CppTokens {
  public:
    static std::vector<Token> Read(std::string_view source);
};

}  // namespace dino::validate
