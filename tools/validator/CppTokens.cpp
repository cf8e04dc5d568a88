/*
 * Splits C++ source text into identifiers, strings, numbers and punctuation, each with its line,
 * and drops whitespace and comments. Read builds a Lexer and Run calls Step until the cursor i_
 * reaches the end. Step looks at the character under the cursor and hands over to one method,
 * which moves i_ past what it reads and appends to out_. Newlines inside block comments and raw
 * strings are added to line_, because later tokens take their line from it.
 */
#include "validator/CppTokens.h"

#include <cctype>

namespace dino::validate {

namespace {

bool IdentStart(char c) {
    // isalpha is undefined for the negative values a plain char can hold for non-ASCII bytes,
    // hence the cast.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

class Lexer {
  public:
    explicit Lexer(std::string_view s) : s_(s) {}

    std::vector<Token> Run() {
        while (i_ < s_.size()) Step();
        return std::move(out_);
    }

  private:
    // Reads as '\0' past the end, so looking one character ahead needs no bounds check.
    char At(size_t k) const { return k < s_.size() ? s_[k] : '\0'; }

    void Step() {
        char c = s_[i_];
        // Has to come before the isspace test, which also accepts '\n' and would lose the line
        // count.
        if (c == '\n') return ++line_, void(++i_);
        if (std::isspace(static_cast<unsigned char>(c))) return void(++i_);
        if (c == '/' && At(i_ + 1) == '/') return LineComment();
        if (c == '/' && At(i_ + 1) == '*') return BlockComment();
        if (c == '"') return String(i_ + 1);
        if (c == '\'') return Char();
        if (IdentStart(c)) return IdentifierOrPrefixedString();
        if (std::isdigit(static_cast<unsigned char>(c))) return Number();
        Punct();
    }

    void LineComment() {
        while (i_ < s_.size() && s_[i_] != '\n') ++i_;
    }

    void BlockComment() {
        i_ += 2;
        while (i_ < s_.size() && !(s_[i_] == '*' && At(i_ + 1) == '/')) {
            if (s_[i_] == '\n') ++line_;
            ++i_;
        }
        // For a comment that never closes this puts i_ past the end, which Run's loop tolerates.
        i_ += 2;
    }

    // u8"..", L"..", R"d(..)d" and friends: the prefix is an identifier glued to the quote.
    void IdentifierOrPrefixedString() {
        size_t start = i_;
        while (i_ < s_.size() && IdentChar(s_[i_])) ++i_;
        std::string_view word = s_.substr(start, i_ - start);
        if (At(i_) == '"') {
            // Only a known prefix belongs to the literal: the R of R"(a)" vanishes, while in
            // NAME"a" the identifier is emitted and the next Step reads the string.
            if (word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR")
                return RawString();
            if (word == "u8" || word == "u" || word == "U" || word == "L") return String(i_ + 1);
        }
        Emit(Token::Kind::Identifier, std::string(word));
    }

    void String(size_t from) {
        std::string text;
        int line = line_;
        size_t k = from;
        while (k < s_.size() && s_[k] != '"' && s_[k] != '\n') {
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal.
            if (s_[k] == '\\' && k + 1 < s_.size()) {
                text += Escape(s_[k + 1]);
                k += 2;
            } else {
                text += s_[k++];
            }
        }
        i_ = k + 1;
        EmitString(std::move(text), line);
    }

    static char Escape(char c) {
        switch (c) {
            case 'n':
                return '\n';
            case 't':
                return '\t';
            case '0':
                return '\0';
            default:
                return c;  // \" \\ \' and the rest as the character itself
        }
    }

    void RawString() {
        int line = line_;
        size_t open = s_.find('(', i_);
        if (open == std::string_view::npos) return void(i_ = s_.size());
        // i_ is on the quote here. For R"d(x)d" the delimiter is d, so close is )d" and a plain )"
        // inside the text does not end it.
        std::string close = ")" + std::string(s_.substr(i_ + 1, open - i_ - 1)) + "\"";
        size_t end = s_.find(close, open);
        if (end == std::string_view::npos) end = s_.size();
        std::string text(s_.substr(open + 1, end - open - 1));
        for (char ch : text) line_ += ch == '\n';
        i_ = end == s_.size() ? end : end + close.size();
        EmitString(std::move(text), line);
    }

    void Char() {
        size_t k = i_ + 1;
        while (k < s_.size() && s_[k] != '\'' && s_[k] != '\n') k += s_[k] == '\\' ? 2 : 1;
        i_ = k + 1;
        // The content is replaced by a fixed text of kind Number, so a '(' literal can't pass for
        // punctuation.
        Emit(Token::Kind::Number, "'");
    }

    void Number() {
        // The first character is a digit, so the look back at i_ - 1 stays inside the number.
        size_t start = i_;
        // Digit separators (1'000) and exponents (1e-3) stay in the number.
        while (i_ < s_.size() &&
               (IdentChar(s_[i_]) || s_[i_] == '.' || s_[i_] == '\'' ||
                ((s_[i_] == '-' || s_[i_] == '+') && (s_[i_ - 1] == 'e' || s_[i_ - 1] == 'E'))))
            ++i_;
        Emit(Token::Kind::Number, std::string(s_.substr(start, i_ - start)));
    }

    void Punct() {
        std::string_view two = s_.substr(i_, 2);
        if (two == "->" || two == "::") {
            i_ += 2;
            return Emit(Token::Kind::Punct, std::string(two));
        }
        Emit(Token::Kind::Punct, std::string(1, s_[i_++]));
    }

    void Emit(Token::Kind kind, std::string text) { out_.push_back({kind, std::move(text), line_}); }

    // "ab" "cd" is one literal "abcd", reported at the line of its first part.
    void EmitString(std::string text, int line) {
        // Whitespace and comments emit nothing, so literals parted only by them are neighbours in
        // out_. A comma is a token and keeps them apart.
        if (!out_.empty() && out_.back().kind == Token::Kind::String) {
            out_.back().text += text;
            return;
        }
        out_.push_back({Token::Kind::String, std::move(text), line});
    }

    std::string_view s_;
    size_t i_ = 0;
    int line_ = 1;
    std::vector<Token> out_;
};

}  // namespace

std::vector<Token> CppTokens::Read(std::string_view source) {
    return Lexer(source).Run();
}

}  // namespace dino::validate
