#pragma once
#include <string>
#include <string_view>

namespace dino {

// UTF-8 <-> code points for text layout. Broken sequences decode to U+FFFD, one per bad byte, so a
// corrupt caption still shows where it went wrong instead of vanishing.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view codePoints);
void AppendUtf8(std::string& out, char32_t codePoint);

// Ideographs, kana, hangul and full-width forms: a line may break before or after any of them.
bool IsCjk(char32_t c);

}  // namespace dino
