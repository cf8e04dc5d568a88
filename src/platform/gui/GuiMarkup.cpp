/*
 * Parses colour tags in three passes: Tokenize cuts the text into plain stretches and well-formed
 * tags, MatchTags pairs opening with closing tags, and ParseColorMarkup walks the tokens with a
 * stack of colours. Pairing comes before colouring because whether an opening tag counts depends
 * on a closing one further on. Tokens only view the input, which must outlive them; the returned
 * runs own their text.
 */
#include "platform/gui/GuiMarkup.h"

#include <optional>

namespace dino {

namespace {

// Compared exactly, so other casing or extra spaces leave a tag as plain text.
constexpr std::string_view kOpen = "<color=#";
constexpr std::string_view kClose = "</color>";

struct Token {
    enum class Kind { Text, Open, Close } kind = Kind::Text;
    std::string_view raw;
    Color color;
    bool matched = false;  // a tag with a partner; unmatched tags are text
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "RRGGBB" or "RRGGBBAA".
std::optional<Color> ParseHex(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha stays 1 when only six digits are given: "FF8000" becomes 1, 0.502, 0, 1.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

// A tag starting at `at`, or nothing when the text there is not a well-formed tag.
std::optional<Token> TagAt(std::string_view text, size_t at) {
    const std::string_view rest = text.substr(at);
    if (rest.starts_with(kClose)) return Token{Token::Kind::Close, rest.substr(0, kClose.size())};
    if (!rest.starts_with(kOpen)) return std::nullopt;
    const size_t end = rest.find('>');
    if (end == std::string_view::npos) return std::nullopt;
    auto c = ParseHex(rest.substr(kOpen.size(), end - kOpen.size()));
    if (!c) return std::nullopt;
    return Token{Token::Kind::Open, rest.substr(0, end + 1), *c};
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> out;
    size_t textStart = 0, i = 0;
    while (i < text.size()) {
        auto tag = text[i] == '<' ? TagAt(text, i) : std::nullopt;
        if (!tag) {
            // A '<' that starts no valid tag stays in the current stretch of text.
            ++i;
            continue;
        }
        if (i > textStart) out.push_back({Token::Kind::Text, text.substr(textStart, i - textStart)});
        out.push_back(*tag);
        i += tag->raw.size();
        textStart = i;
    }
    if (textStart < text.size()) out.push_back({Token::Kind::Text, text.substr(textStart)});
    return out;
}

// A closing tag takes the innermost opening tag still free. With two opened and one closed, the
// inner pair counts and the outer tag is shown as text; a closing tag with nothing open is shown
// too.
void MatchTags(std::vector<Token>& tokens) {
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Kind::Open) open.push_back(i);
        if (tokens[i].kind != Token::Kind::Close || open.empty()) continue;
        tokens[open.back()].matched = tokens[i].matched = true;
        open.pop_back();
    }
}

void Append(std::vector<TextRun>& runs, std::string_view text, Color c) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == c)
        runs.back().text += text;
    else
        runs.push_back({std::string(text), c});
}

}  // namespace

std::vector<TextRun> ParseColorMarkup(std::string_view text, Color base) {
    std::vector<Token> tokens = Tokenize(text);
    MatchTags(tokens);
    std::vector<TextRun> runs;
    // The base colour at the bottom is never popped, since each matched closing tag follows the
    // opening tag that pushed a colour.
    std::vector<Color> colors{base};
    for (const Token& t : tokens) {
        if (t.kind == Token::Kind::Text || !t.matched)
            Append(runs, t.raw, colors.back());
        else if (t.kind == Token::Kind::Open)
            colors.push_back(t.color);
        else
            colors.pop_back();
    }
    return runs;
}

}  // namespace dino
