/*
 * Measures and lays out marked-up GUI text under a style. Layout answers from a shared cache and
 * otherwise calls LayoutUncached, which parses the markup, picks a font and breaks the coloured
 * runs into lines. CalcHeight takes the same path, so measuring a label also stores the layout
 * that drawing it can reuse.
 */
#include "platform/gui/GuiStyle.h"

#include <cmath>

#include "platform/gui/GuiLayoutCache.h"
#include "platform/ui/FontCache.h"

namespace dino {

namespace {

std::string PlainText(const std::vector<TextRun>& runs) {
    std::string s;
    for (const TextRun& r : runs) s += r.text;
    return s;
}

}  // namespace

int GuiStyle::WrapWidth(float width) const {
    if (!wordWrap) return 0;
    const float w = fixedWidth > 0 ? fixedWidth : width;
    // A width under one pixel would put every character on a line of its own: no wrapping instead.
    return w >= 1 ? static_cast<int>(std::floor(w)) : 0;
}

float GuiStyle::CalcHeight(std::string_view text, float width) const {
    return static_cast<float>(Layout(text, width).height());
}

GuiTextBlock GuiStyle::Layout(std::string_view text, float width) const {
    // The key holds the wrap width, not the raw one: wrapped at 100.2 or 100.9 the text shares one
    // entry, and without word wrap the width does not matter at all.
    GuiLayoutCache::Key key{std::string(text), effectiveFontSize(), WrapWidth(width), font, textColor};
    GuiLayoutCache& cache = GuiLayoutCache::Shared();
    if (const GuiTextBlock* hit = cache.Find(key)) return *hit;
    GuiTextBlock block = LayoutUncached(text, width);
    cache.Put(std::move(key), block);
    return block;
}

GuiTextBlock GuiStyle::LayoutUncached(std::string_view text, float width) const {
    const std::vector<TextRun> runs = ParseColorMarkup(text, textColor);
    const int size = effectiveFontSize();
    GuiTextBlock block;
    // Chosen from the text without its markup, so tag characters have no say in which font covers
    // it.
    block.font = FontCache::ForText(PlainText(runs), size, font);
    TextMeasure measure;
    if (block.font) {
        UIFont* f = block.font;
        block.lineHeight = f->lineHeight();
        measure = [f](std::u32string_view line) { return f->MeasureWidth(line); };
    } else {
        // No font file: a rough estimate keeps layouts sensible (FontCache has warned).
        block.lineHeight = static_cast<int>(std::lround(size * 1.2));
        // Half the font size per character: ten characters at size 16 count as 80 pixels.
        measure = [size](std::u32string_view line) { return static_cast<int>(line.size()) * size / 2; };
    }
    block.lines = LayoutRuns(runs, WrapWidth(width), measure);
    return block;
}

}  // namespace dino
