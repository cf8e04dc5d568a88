#pragma once
#include <string>
#include <vector>

#include "platform/gui/GuiMarkup.h"
#include "platform/ui/TextWrap.h"

namespace dino {

// A piece of one laid-out line in one colour; x from the line's left edge, in pixels.
struct GuiTextSpan {
    std::string text;
    Color color;
    int x = 0;
    int width = 0;
};

struct GuiTextLine {
    std::vector<GuiTextSpan> spans;
    int width = 0;
};

// Breaks coloured runs into lines with the toolkit's wrapping rule (WrapText: '\n' always breaks;
// maxWidth > 0 also breaks between words and next to CJK characters, dropping spaces at a wrap)
// and hands each line's runs back with their colours and offsets. There is always at least one
// line: empty text is one empty line.
std::vector<GuiTextLine> LayoutRuns(const std::vector<TextRun>& runs, int maxWidth,
                                    const TextMeasure& measure);

}  // namespace dino
