#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dino {

// Width in pixels of one line of text, as the font that draws it measures it (kerning included).
using TextMeasure = std::function<int(std::u32string_view line)>;

// Breaks text into lines no wider than `maxWidth` pixels: Latin text between words, Chinese, Japanese
// and Korean text between any two characters (closing punctuation stays with the character before
// it). A word wider than the whole line is cut between characters. '\n' always breaks; `maxWidth`
// <= 0 breaks only there. Spaces at a wrap point are dropped.
std::vector<std::u32string> WrapText(std::u32string_view text, int maxWidth, const TextMeasure& measure);

}  // namespace dino
