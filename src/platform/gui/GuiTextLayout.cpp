/*
 * Carries colours through a wrapping step that sees only plain text. LayoutRuns flattens the runs
 * into one UTF-32 string with a run index per character, lets WrapText break it, then finds each
 * line in that string again and cuts it into spans where the run changes.
 */
#include "platform/gui/GuiTextLayout.h"

#include "platform/ui/Utf8.h"

namespace dino {

namespace {

bool Dropped(char32_t c) {
    return c == U'\n' || c == U' ' || c == U'\t' || c == 0x3000;
}

// The plain text with the run of each of its characters.
struct Plain {
    std::u32string text;
    std::vector<size_t> run;
};

Plain Flatten(const std::vector<TextRun>& runs) {
    Plain p;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::u32string t = DecodeUtf8(runs[r].text);
        p.text += t;
        // Both members grow by the same count, so run[i] belongs to text[i].
        p.run.insert(p.run.end(), t.size(), r);
    }
    return p;
}

// Where `line` continues the text from `pos`: wrapping drops only line breaks and spaces between
// lines, so those are the only characters skipped.
size_t Locate(const Plain& p, size_t pos, const std::u32string& line) {
    // With "a b" wrapped into "a" and "b", the second search starts at 1, skips the space and
    // matches at 2.
    size_t at = pos;
    while (p.text.compare(at, line.size(), line) != 0 && at < p.text.size() && Dropped(p.text[at])) ++at;
    return p.text.compare(at, line.size(), line) == 0 ? at : pos;
}

GuiTextLine MakeLine(const Plain& p, const std::vector<TextRun>& runs, size_t from, size_t count,
                     const TextMeasure& measure) {
    GuiTextLine line;
    const std::u32string_view all(p.text);
    size_t i = from;
    const size_t end = std::min(from + count, p.text.size());
    while (i < end) {
        size_t j = i + 1;
        while (j < end && p.run[j] == p.run[i]) ++j;
        // Both ends are measured from the start of the line, so a span ends exactly where the next
        // begins: prefixes of 30 and 50 pixels give x 30 and width 20.
        const int x = measure(all.substr(from, i - from));
        line.spans.push_back({EncodeUtf8(all.substr(i, j - i)), runs[p.run[i]].color, x,
                              measure(all.substr(from, j - from)) - x});
        i = j;
    }
    line.width = end > from ? measure(all.substr(from, end - from)) : 0;
    return line;
}

}  // namespace

std::vector<GuiTextLine> LayoutRuns(const std::vector<TextRun>& runs, int maxWidth,
                                    const TextMeasure& measure) {
    const Plain plain = Flatten(runs);
    std::vector<GuiTextLine> out;
    size_t pos = 0;
    for (const std::u32string& line : WrapText(plain.text, maxWidth, measure)) {
        pos = Locate(plain, pos, line);
        out.push_back(MakeLine(plain, runs, pos, line.size(), measure));
        pos += line.size();
    }
    if (out.empty()) out.emplace_back();
    return out;
}

}  // namespace dino
