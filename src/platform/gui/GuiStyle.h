#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/GuiTextLayout.h"
#include "platform/math/Color.h"
#include "platform/ui/UIFont.h"

namespace dino {

// A label as laid out by a style: lines, the distance between them, and the font that measured
// them (null when no font file could be opened: then widths are estimated and nothing is drawn).
struct GuiTextBlock {
    std::vector<GuiTextLine> lines;
    int lineHeight = 0;
    UIFont* font = nullptr;
    int height() const { return lineHeight * static_cast<int>(lines.size()); }
};

// How GUI text looks. Sizes are GUI pixels. A font size or fixed width of 0 or less means the
// default: kDefaultFontSize, and the width of the rectangle the text is laid out in.
struct GuiStyle {
    static constexpr int kDefaultFontSize = 16;

    int fontSize = 0;
    float fixedWidth = 0;
    bool wordWrap = false;
    Color textColor = Color::White();  // of text outside colour tags
    TextAlignment alignment = TextAlignment::Left;
    std::string font;  // preferred family (see FontCache); empty: the first that covers the text

    int effectiveFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
    // The width text wraps at inside a rectangle `width` wide; 0 when it does not wrap.
    int WrapWidth(float width) const;

    // Pixels the text needs, colour markup stripped, laid out `width` wide (fixedWidth wins).
    float CalcHeight(std::string_view text, float width) const;
    // Recent layouts are reused (see GuiLayoutCache).
    GuiTextBlock Layout(std::string_view text, float width) const;
    GuiTextBlock LayoutUncached(std::string_view text, float width) const;
};

}  // namespace dino
