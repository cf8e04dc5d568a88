#include "platform/ui/TextWrap.h"

#include "platform/ui/Utf8.h"

namespace dino {

namespace {

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Punctuation that must not begin a line: it wraps together with the character before it.
bool IsClosingPunctuation(char32_t c) {
    static constexpr std::u32string_view kClosing = U"，。、；：！？）」』】》〉・ー…,.;:!?)";
    return kClosing.find(c) != std::u32string_view::npos;
}

std::u32string_view TrimRight(std::u32string_view s) {
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Words (with no spaces), runs of spaces, and single CJK characters.
std::vector<std::u32string_view> Tokens(std::u32string_view p) {
    std::vector<std::u32string_view> out;
    size_t i = 0;
    while (i < p.size()) {
        size_t j = i + 1;
        if (IsSpace(p[i])) {
            while (j < p.size() && IsSpace(p[j])) ++j;
        } else if (!IsCjk(p[i])) {
            while (j < p.size() && !IsSpace(p[j]) && !IsCjk(p[j])) ++j;
        }
        out.push_back(p.substr(i, j - i));
        i = j;
    }
    return out;
}

class LineBreaker {
  public:
    LineBreaker(int maxWidth, const TextMeasure& measure, std::vector<std::u32string>& out)
        : max_(maxWidth), measure_(measure), out_(out) {}

    void Paragraph(std::u32string_view p) {
        line_.clear();
        broke_ = false;
        for (std::u32string_view tok : Tokens(p)) Add(tok);
        out_.emplace_back(line_);
    }

  private:
    bool Fits(std::u32string_view s) const { return max_ <= 0 || measure_(TrimRight(s)) <= max_; }

    void Add(std::u32string_view tok) {
        if (IsSpace(tok.front())) {
            if (!line_.empty() || !broke_) line_ += tok;  // spaces at a wrap point are dropped
            return;
        }
        std::u32string candidate = line_ + std::u32string(tok);
        if (TrimRight(line_).empty() || Fits(candidate)) {
            line_ = std::move(candidate);
            if (!Fits(line_)) Cut();
            return;
        }
        if (tok.size() == 1 && IsClosingPunctuation(tok.front()) && !IsSpace(line_.back())) {
            line_ = std::move(candidate);  // a little too wide beats a line that starts with a comma
            return;
        }
        Break();
        line_ = std::u32string(tok);
        if (!Fits(line_)) Cut();
    }

    void Break() {
        out_.emplace_back(TrimRight(line_));
        line_.clear();
        broke_ = true;
    }

    // The current line holds one word too wide for any line: cut it between characters.
    void Cut() {
        std::u32string rest = line_;
        line_.clear();
        for (char32_t c : rest) {
            std::u32string next = line_ + c;
            if (!line_.empty() && !Fits(next)) Break();
            line_ += c;
        }
    }

    int max_;
    const TextMeasure& measure_;
    std::vector<std::u32string>& out_;
    std::u32string line_;
    bool broke_ = false;
};

}  // namespace

std::vector<std::u32string> WrapText(std::u32string_view text, int maxWidth, const TextMeasure& measure) {
    std::vector<std::u32string> lines;
    LineBreaker breaker(maxWidth, measure, lines);
    size_t start = 0;
    for (;;) {
        const size_t nl = text.find(U'\n', start);
        breaker.Paragraph(
            text.substr(start, nl == std::u32string_view::npos ? std::u32string_view::npos : nl - start));
        if (nl == std::u32string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace dino
