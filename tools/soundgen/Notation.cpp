/*
 * Parses two short text notations, note sequences and sung syllables, into plain values. Both
 * split the text at blanks, cut each token at its colon into a head and an optional length, and
 * throw NotationError quoting the token when something does not fit. Tokens are views into the
 * caller's text, which must live until parsing is done. In note text a length stays in force until
 * the next one; a syllable's weight applies to that syllable alone.
 */
#include "Notation.h"

#include <charconv>
#include <string>

namespace dino::soundgen {

namespace {

std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\t' && text[j] != '\n') ++j;
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

[[noreturn]] void Bad(std::string_view token, const std::string& why) {
    throw NotationError("\"" + std::string(token) + "\": " + why);
}

double ParseDecimal(std::string_view s, std::string_view token) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole string has to be used up, so "2x" is refused and not read as 2.
    if (ec != std::errc() || end != s.data() + s.size()) Bad(token, "bad number \"" + std::string(s) + "\"");
    return v;
}

// "0.5", "2", "1/3"
double ParseLength(std::string_view s, std::string_view token) {
    const auto slash = s.find('/');
    const double v = slash == std::string_view::npos
                         ? ParseDecimal(s, token)
                         : ParseDecimal(s.substr(0, slash), token) / ParseDecimal(s.substr(slash + 1), token);
    // Also settles division by zero: "1/0" is infinite and so above 64, and "0/0" is NaN, which
    // the negated test catches.
    if (!(v > 0) || v > 64) Bad(token, "length must be above 0 and at most 64");
    return v;
}

double ParsePitch(std::string_view p, std::string_view token) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (p.size() < 2 || p[0] < 'A' || p[0] > 'G')
        Bad(token, "a pitch is a letter A-G, an optional # or b, an octave");
    int semi = kSemitone[p[0] - 'A'];
    std::size_t i = 1;
    if (p[i] == '#') {
        ++semi;
        ++i;
    } else if (p[i] == 'b') {
        --semi;
        ++i;
    }
    // The length test comes first, so p[i] is not read when the octave is missing, as in "C#".
    if (i + 1 != p.size() || p[i] < '0' || p[i] > '8') Bad(token, "the octave must be one digit 0-8");
    // A4 is 12 * (4 + 1) + 9 = 69. An accidental may cross the octave: "Cb4" is 59, the same as
    // "B3".
    return 12.0 * (p[i] - '0' + 1) + semi;  // C4 = 60
}

std::pair<std::string_view, std::string_view> SplitLength(std::string_view token) {
    const auto colon = token.find(':');
    if (colon == std::string_view::npos) return {token, {}};
    return {token.substr(0, colon), token.substr(colon + 1)};
}

}  // namespace

// The beat runs on through rests: "C4:1/2 D4 r E4" puts notes at 0, 0.5 and 1.5, each half a beat
// long.
std::vector<Note> ParseNotes(std::string_view text) {
    std::vector<Note> notes;
    double beat = 0;
    double length = 1;
    for (std::string_view token : Split(text)) {
        if (token == "|") continue;
        auto [head, tail] = SplitLength(token);
        // An empty tail, as in "C4:", keeps the length in force.
        if (!tail.empty()) length = ParseLength(tail, token);
        if (head.empty()) Bad(token, "missing pitch");
        if (head != "r") {
            Note n{beat, length, {}};
            if (head != "x") {
                std::size_t from = 0;
                // The <= lets a trailing plus, as in "C4+", reach ParsePitch as an empty part and
                // fail there.
                while (from <= head.size()) {
                    const auto plus = head.find('+', from);
                    const auto part =
                        head.substr(from, plus == std::string_view::npos ? head.npos : plus - from);
                    n.midi.push_back(ParsePitch(part, token));
                    if (plus == std::string_view::npos) break;
                    from = plus + 1;
                }
            }
            notes.push_back(std::move(n));
        }
        beat += length;
    }
    // Text made up only of rests and bars ends here too.
    if (notes.empty()) throw NotationError("no notes");
    return notes;
}

// Measures to the end of the last sounding note, so rests after it do not count: "C4 r" gives 1.
double NotesLength(const std::vector<Note>& notes) {
    double end = 0;
    for (const auto& n : notes) end = std::max(end, n.beat + n.beats);
    return end;
}

std::vector<Syllable> ParseSyllables(std::string_view text) {
    std::vector<Syllable> out;
    for (std::string_view token : Split(text)) {
        auto [head, tail] = SplitLength(token);
        Syllable s;
        if (!tail.empty()) s.weight = ParseLength(tail, token);
        if (head.empty() || head.size() > 2) Bad(token, "a syllable is an optional onset letter and a vowel");
        // The vowel is the last letter, so "m" alone is a hum and "mm" is a nasal onset before a
        // hum.
        const char v = head.back();
        switch (v) {
            case 'a':
                s.vowel = Vowel::A;
                break;
            case 'e':
                s.vowel = Vowel::E;
                break;
            case 'i':
                s.vowel = Vowel::I;
                break;
            case 'o':
                s.vowel = Vowel::O;
                break;
            case 'u':
                s.vowel = Vowel::U;
                break;
            case 'm':
                s.vowel = Vowel::Hum;
                break;
            default:
                Bad(token, "unknown vowel '" + std::string(1, v) + "' (a e i o u m)");
        }
        // With a single letter the onset keeps the default of Syllable.
        if (head.size() == 2) {
            switch (head[0]) {
                case 'h':
                    s.onset = Onset::Breath;
                    break;
                case 'b':
                case 'd':
                case 'g':
                case 'k':
                case 'p':
                    s.onset = Onset::Plosive;
                    break;
                case 'm':
                case 'n':
                    s.onset = Onset::Nasal;
                    break;
                case 'w':
                    s.onset = Onset::GlideU;
                    break;
                case 'y':
                    s.onset = Onset::GlideI;
                    break;
                case 'l':
                case 'r':
                    s.onset = Onset::Liquid;
                    break;
                default:
                    Bad(token, "unknown onset '" + std::string(1, head[0]) + "' (h b d g k p m n w y l r)");
            }
        }
        out.push_back(s);
    }
    if (out.empty()) throw NotationError("no syllables");
    return out;
}

}  // namespace dino::soundgen
