/*
 * Measures, wraps and draws text with one open SDL_ttf face. Wrapping works on code points and
 * measures lines with the same MeasureWidth that Render takes its widths from. Render draws each
 * line in white on its own surface; Blit tints it and copies it into one pixel block, which
 * becomes the texture. SDL_ttf failures do not throw: a width comes back as 0, and a line that
 * cannot be drawn is left out with a warning.
 */
#include "platform/ui/UIFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/TextWrap.h"
#include "platform/ui/Utf8.h"

namespace dino {

namespace {

bool NeedsNoGlyph(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

// Rounds to nearest: 255 at 0.5 gives 128. The clamp comes before the cast because converting an
// out-of-range float to uint8_t is undefined.
uint8_t Scale(uint8_t v, float f) {
    return static_cast<uint8_t>(std::clamp(static_cast<float>(v) * f + 0.5f, 0.f, 255.f));
}

// Copies one rendered line (RGBA32) into the block at (x0, y0), tinted; overlapping rows (a face
// whose line skip is below its height) keep the stronger pixel.
void Blit(SDL_Surface* line, std::vector<uint8_t>& block, int blockW, int blockH, int x0, int y0, Color c) {
    const auto* src = static_cast<const uint8_t*>(line->pixels);
    for (int y = 0; y < line->h; ++y) {
        const int by = y0 + y;
        if (by < 0 || by >= blockH) continue;
        for (int x = 0; x < line->w; ++x) {
            const int bx = x0 + x;
            if (bx < 0 || bx >= blockW) continue;
            // Source rows are pitch bytes apart, which may be more than w * 4.
            const uint8_t* s = src + static_cast<size_t>(y) * static_cast<size_t>(line->pitch) + x * 4;
            uint8_t* d = &block[(static_cast<size_t>(by) * static_cast<size_t>(blockW) + bx) * 4];
            const uint8_t a = Scale(s[3], c.a);
            if (a <= d[3]) continue;
            d[0] = Scale(s[0], c.r);
            d[1] = Scale(s[1], c.g);
            d[2] = Scale(s[2], c.b);
            d[3] = a;
        }
    }
}

}  // namespace

// Takes over the open font: the destructor closes it, so the caller must not.
UIFont::UIFont(std::string family, int size, TTF_Font* font)
    : family_(std::move(family)), size_(size), font_(font) {}

UIFont::~UIFont() {
    // After TTF_Quit a font can no longer be closed, so a UIFont that outlives SDL_ttf leaves it
    // alone.
    if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
}

int UIFont::lineHeight() const {
    return TTF_FontLineSkip(font_);
}

bool UIFont::Covers(std::string_view utf8) const {
    return Covers(DecodeUtf8(utf8));
}

bool UIFont::Covers(std::u32string_view text) const {
    return MissingGlyphs(text) == 0;
}

// Counts every occurrence, so a missing character used twice adds 2; MissingCharacters lists it
// once.
int UIFont::MissingGlyphs(std::u32string_view text) const {
    int missing = 0;
    for (char32_t c : text)
        if (!NeedsNoGlyph(c) && !TTF_GlyphIsProvided32(font_, static_cast<Uint32>(c))) ++missing;
    return missing;
}

std::u32string UIFont::MissingCharacters(std::u32string_view text) const {
    std::u32string out;
    for (char32_t c : text)
        if (!NeedsNoGlyph(c) && out.find(c) == std::u32string::npos &&
            !TTF_GlyphIsProvided32(font_, static_cast<Uint32>(c)))
            out += c;
    return out;
}

int UIFont::MeasureWidth(std::string_view utf8) const {
    if (utf8.empty()) return 0;
    int w = 0, h = 0;
    // SDL_ttf needs a terminating zero, which a string_view does not promise.
    const std::string s(utf8);
    return TTF_SizeUTF8(font_, s.c_str(), &w, &h) == 0 ? w : 0;
}

int UIFont::MeasureWidth(std::u32string_view line) const {
    return MeasureWidth(EncodeUtf8(line));
}

std::vector<std::string> UIFont::Wrap(std::string_view utf8, int maxWidth) const {
    const auto lines =
        WrapText(DecodeUtf8(utf8), maxWidth, [this](std::u32string_view l) { return MeasureWidth(l); });
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const auto& l : lines) out.push_back(EncodeUtf8(l));
    return out;
}

std::shared_ptr<Texture> UIFont::Render(const std::vector<std::string>& lines, Color color,
                                        TextAlignment alignment) const {
    std::vector<int> widths;
    int w = 0;
    for (const auto& l : lines) {
        widths.push_back(MeasureWidth(l));
        w = std::max(w, widths.back());
    }
    const int skip = lineHeight();
    const int h = std::min(skip * static_cast<int>(lines.size()), Texture::kMaxSide);
    w = std::min(w, Texture::kMaxSide);
    if (w <= 0 || h <= 0) return nullptr;
    std::vector<uint8_t> block(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        // An empty line draws nothing but keeps its row, since the y below comes from the index.
        if (widths[i] == 0) continue;
        SDL_Surface* raw = TTF_RenderUTF8_Blended(font_, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        // RGBA32 means bytes in the order R, G, B, A on any machine, as Blit reads them.
        SDL_Surface* line = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (raw) SDL_FreeSurface(raw);
        if (!line) {
            Log::Warning("font " + family_ + ": cannot draw \"" + lines[i] + "\": " + SDL_GetError());
            continue;
        }
        // With w 100 and a line of 60 the slack is 40: x is 20 for Center and 40 for Right.
        const int slack = w - widths[i];
        const int x = alignment == TextAlignment::Left     ? 0
                      : alignment == TextAlignment::Center ? slack / 2
                                                           : slack;
        SDL_LockSurface(line);
        Blit(line, block, w, h, x, static_cast<int>(i) * skip, color);
        SDL_UnlockSurface(line);
        SDL_FreeSurface(line);
    }
    return Texture::FromPixels(w, h, std::move(block));
}

}  // namespace dino
