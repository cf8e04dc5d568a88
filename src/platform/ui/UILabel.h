#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIWidget.h"

namespace dino {

// Text in one font: the font named in `font` when it has every character, else the first of the
// fallback order that does (FontCache::ForText), so Chinese captions come out in Noto CJK and
// English ones in DejaVu. Sizes are in the widget's local units, laid out as if one unit were one
// pixel; the picture is rendered at the screen's real pixel density, so text stays sharp.
// A character no font has (the packaged fonts are subsets) draws as a box, with one warning naming
// the label's object and the character, once for each text the label is given.
// The widget's width and height follow the printed text (widest line x lines); `maxWidth` > 0
// wraps it (Latin between words, CJK between characters). `alignment` places each line inside the
// printed block; the pivot places the block.
class UILabel : public UIWidget {
    DINO_COMPONENT(UILabel)
  public:
    std::string text;
    int fontSize = 24;
    std::string font;  // a FontCache family; empty: the fallback order only
    float maxWidth = 0;
    TextAlignment alignment = TextAlignment::Left;

    // As laid out for the current fields.
    const std::vector<std::string>& lines() const;
    Vector2 printedSize() const;
    // The font the text is drawn with; null for empty text or when no font opens.
    UIFont* usedFont() const;

    void MakePixelPerfect() override;
    void Refresh() override;

  protected:
    Vector2 drawSize() const override { return printedSize(); }
    bool Content(const Texture*& texture, UIQuad& quad, DrawContext* ctx) const override;

  private:
    struct Layout {
        std::string text, font;
        int fontSize = 0;
        float maxWidth = -1;
        UIFont* used = nullptr;
        std::vector<std::string> lines;
        Vector2 size;
    };
    const Layout& CurrentLayout() const;
    void WarnMissing(std::u32string_view missing) const;

    mutable Layout layout_;
    mutable bool laidOut_ = false;
    // The picture of the current layout and how it was rendered.
    mutable std::shared_ptr<Texture> picture_;
    mutable int pictureSize_ = 0;
    mutable TextAlignment pictureAlignment_ = TextAlignment::Left;
    mutable bool pictureStale_ = true;
    mutable std::string warnedText_;  // the last text warned about for lacking glyphs
};

}  // namespace dino
