#include "core/HeadlessConsoleGui.h"

#include <algorithm>
#include <cmath>

namespace dino {

namespace {

// Characters shown, without the colour markup.
size_t VisibleLength(const std::string& text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<' && (text.compare(i, 7, "<color=") == 0 || text.compare(i, 8, "</color>") == 0)) {
            i = text.find('>', i);
            if (i == std::string::npos) break;
            continue;
        }
        // Count code points, not bytes: a Chinese character is one glyph.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++n;
    }
    return n;
}

}  // namespace

Vector2 HeadlessConsoleGui::BeginScrollView(const Rect& position, Vector2 scrollPosition,
                                            const Rect& content) {
    view_ = position;
    content_ = content;
    labels_.clear();
    return scrollPosition;
}

float HeadlessConsoleGui::CalcHeight(const ConsoleLabelStyle& style, const std::string& text, float width) {
    const auto font = static_cast<float>(style.fontSize > 0 ? style.fontSize : kDefaultFontSize);
    // A glyph box of half the font size wide and 1.2 font sizes high.
    const float glyph = font * 0.5f;
    const size_t perLine = width > glyph ? static_cast<size_t>(width / glyph) : 1;
    size_t lines = 1;
    if (style.wordWrap) lines = std::max<size_t>(1, (VisibleLength(text) + perLine - 1) / perLine);
    return static_cast<float>(lines) * std::ceil(font * 1.2f);
}

void HeadlessConsoleGui::Label(const Rect& position, const std::string& text,
                               const ConsoleLabelStyle& style) {
    labels_.push_back({position, text, style});
}

}  // namespace dino
