#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace dino {

class UIFont;

// The fonts of the game by family name and pixel size, opened on first use and kept for the process.
// Built in: "DejaVuSans" (Latin) and "NotoSansCJK" (simplified Chinese: face 2 of the Noto CJK
// collection; face 0 is the Japanese one, whose glyph shapes differ). A family's file is looked up
// in <Resources>/Fonts first: the build's subsets, which hold only the characters the game's texts
// use plus the common sets (cmake/DinoFonts.cmake; the Chinese face is cut out of the collection into
// a file of its own). Then in the system font folder it came from, whole; a phone's package has no
// such folder. Main thread only.
class FontCache {
  public:
    static constexpr const char* kLatin = "DejaVuSans";
    static constexpr const char* kChinese = "NotoSansCJK";

    // Null when the family is unknown or its file cannot be opened (a warning, once per family).
    static UIFont* Get(std::string_view family, int pixelSize);
    // The font a label draws `utf8` with: the first of `preferred` (if set) and then the fallback
    // order that has a glyph for every character, so no label mixes two faces. When none covers it
    // all, the one that misses fewest (with a warning, once per text).
    static UIFont* ForText(std::string_view utf8, int pixelSize, std::string_view preferred = {});
    // As ForText, without the warning: `missing` gets the characters the chosen font lacks, so the
    // caller can warn naming what it draws (a label its object).
    static UIFont* Choose(std::string_view utf8, int pixelSize, std::string_view preferred,
                          std::u32string& missing);
    // "U+9F98 '龘', U+1F995 '🦕'": the first few characters of `chars` for a warning.
    static std::string DescribeCharacters(std::u32string_view chars);

    // Adds or replaces a family. `file` is a name looked up as above, or an absolute path.
    static void RegisterFamily(std::string family, std::string file, int faceIndex = 0,
                               std::string systemFolder = {});
    // Families ForText tries after the preferred one, in order. Default: DejaVuSans, NotoSansCJK.
    static const std::vector<std::string>& fallbackOrder();
    static void SetFallbackOrder(std::vector<std::string> families);
    // Closes every open font (their UIFont pointers die with them).
    static void Clear();
};

}  // namespace dino
