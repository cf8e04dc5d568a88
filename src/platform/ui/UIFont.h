#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/reflect/FieldTypes.h"

typedef struct _TTF_Font TTF_Font;

namespace dino {

class Texture;

enum class TextAlignment { Left, Center, Right };
DINO_ENUM(TextAlignment, Left, Center, Right);

// One font file face at one pixel size (SDL_ttf). Made and owned by FontCache; main thread only.
// Widths and heights are in pixels of the rendered text.
class UIFont {
  public:
    UIFont(std::string family, int size, TTF_Font* font);
    ~UIFont();
    UIFont(const UIFont&) = delete;
    UIFont& operator=(const UIFont&) = delete;

    const std::string& family() const { return family_; }
    int size() const { return size_; }
    // Distance from one line's top to the next one's.
    int lineHeight() const;

    // Whether the face has a glyph for every character (line breaks and tabs need none).
    bool Covers(std::string_view utf8) const;
    bool Covers(std::u32string_view text) const;
    int MissingGlyphs(std::u32string_view text) const;
    // The characters of `text` the face has no glyph for, each once, in the order they come.
    std::u32string MissingCharacters(std::u32string_view text) const;

    int MeasureWidth(std::string_view utf8) const;
    int MeasureWidth(std::u32string_view line) const;
    // Lines no wider than maxWidth (<= 0: break only at '\n'); see WrapText.
    std::vector<std::string> Wrap(std::string_view utf8, int maxWidth) const;

    // The lines as an RGBA picture, one line every lineHeight() pixels, each aligned inside the
    // widest; text in `color`, the rest transparent. Null when there is nothing to draw.
    std::shared_ptr<Texture> Render(const std::vector<std::string>& lines, Color color = Color::White(),
                                    TextAlignment alignment = TextAlignment::Left) const;

  private:
    std::string family_;
    int size_;
    TTF_Font* font_;
};

}  // namespace dino
