/*
 * Reports packaged fonts that are absent, do not open, are the wrong face or lack characters, and
 * label texts that no single font covers. Run starts SDL_ttf, opens each entry of kFonts, then
 * goes through the labels of the loaded files. The labels are tested against the fonts kept in
 * open_, so opening has to come first. A finding does not stop the check, unless SDL_ttf itself
 * fails to start.
 */
#include "validator/FontCheck.h"

#include <SDL_ttf.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/object/SceneObject.h"
#include "platform/ui/Utf8.h"

namespace dino::validate {

namespace fs = std::filesystem;

namespace {

struct PackagedFont {
    const char* file;
    int face;
    const char* familyHas;  // part of the face's family name that proves it is the right face
    const char* probe;      // text of its script that it must cover
};

// Latin from DejaVu; simplified Chinese from the face the build cuts out of the Noto CJK collection
// (its face 2; face 0 is the Japanese one, whose glyph shapes differ from the Chinese ones). Both are
// subsets (cmake/DinoFonts.cmake), so the probes and the labels below check what they kept.
constexpr PackagedFont kFonts[] = {
    {"DejaVuSans.ttf", 0, "DejaVu Sans", "Dino Islands 0123456789 !?"},
    {"NotoSansCJKsc-Regular.otf", 0, "SC", "恐龙岛屿，开始游戏"},
};
constexpr int kProbeSize = 16;

using FontPtr = std::unique_ptr<TTF_Font, void (*)(TTF_Font*)>;

// Counts occurrences, not distinct characters: a missing letter used twice counts 2. Line breaks
// and tabs are left out because they need no glyph.
int Missing(TTF_Font* font, const std::u32string& text) {
    int n = 0;
    for (char32_t c : text)
        if (c != '\n' && c != '\r' && c != '\t' && !TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) ++n;
    return n;
}

class Fonts {
  public:
    Fonts(CheckContext& ctx, const fs::path& resources) : ctx_(ctx), folder_(resources / "Fonts") {}
    ~Fonts() {
        // Members are destroyed only after this body, so the fonts are closed here: TTF_CloseFont
        // must not run after TTF_Quit.
        open_.clear();
        if (started_) TTF_Quit();
    }

    void Run() {
        if (TTF_Init() != 0)
            return ctx_.Add(NameKind::Font, "", "Resources/Fonts",
                            std::string("SDL_ttf does not start: ") + TTF_GetError());
        started_ = true;
        for (const PackagedFont& f : kFonts) Open(f);
        Labels();
    }

  private:
    void Open(const PackagedFont& f) {
        const std::string where = "Resources/Fonts/" + std::string(f.file);
        fs::path file = folder_ / f.file;
        std::error_code ec;
        if (!fs::is_regular_file(file, ec))
            return ctx_.Add(NameKind::Font, f.file, where, "not in the packaged resources");
        FontPtr font(TTF_OpenFontIndex(file.c_str(), kProbeSize, f.face), TTF_CloseFont);
        if (!font)
            return ctx_.Add(NameKind::Font, f.file, where,
                            "face " + std::to_string(f.face) + " does not open: " + TTF_GetError());
        const char* family = TTF_FontFaceFamilyName(font.get());
        // A file can open and still hold another face, so the family name is compared too. On a
        // mismatch the FontPtr closes the font and no label is tested against it.
        if (!family || std::string_view(family).find(f.familyHas) == std::string_view::npos)
            return ctx_.Add(NameKind::Font, f.file, where,
                            "face " + std::to_string(f.face) + " is \"" + (family ? family : "?") +
                                "\", not a \"" + f.familyHas + "\" face");
        // There is no return here: a font that misses part of its probe is still kept and may
        // cover labels in full.
        if (int n = Missing(font.get(), DecodeUtf8(f.probe)))
            ctx_.Add(NameKind::Font, f.file, where,
                     "misses " + std::to_string(n) + " characters of \"" + f.probe + "\"");
        open_.push_back(std::move(font));
    }

    void Labels() {
        for (const DataFileInfo& f : ctx_.index.files())
            for (const ObjectInfo& o : f.objects)
                for (const auto& c : o.object->components()) {
                    if (!c->type() || !c->type()->name().ends_with("Label") || !c->type()->FindField("text"))
                        continue;
                    std::string text;
                    if (!GetFieldJson(*c, "text", text)) continue;
                    // The field arrives as JSON text, quoted and escaped, and parsing undoes that.
                    // With exceptions off, malformed text gives a discarded value, which fails
                    // is_string.
                    auto j = nlohmann::json::parse(text, nullptr, false);
                    if (j.is_string())
                        Label(j.get<std::string>(), f.Where(o) + " " + c->type()->name() + ".text");
                }
    }

    // Empty text passes as soon as one font is open. If none opened, every label is reported.
    void Label(const std::string& utf8, const std::string& where) {
        const std::u32string text = DecodeUtf8(utf8);
        for (const FontPtr& font : open_)
            if (Missing(font.get(), text) == 0) return;
        ctx_.Add(NameKind::Font, utf8, where, "no packaged font has every character of this label");
    }

    CheckContext& ctx_;
    fs::path folder_;
    std::vector<FontPtr> open_;
    bool started_ = false;
};

}  // namespace

void FontCheck::Run(CheckContext& ctx, const fs::path& resources) {
    Fonts(ctx, resources).Run();
}

}  // namespace dino::validate
