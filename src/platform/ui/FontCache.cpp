/*
 * Opens fonts by family and pixel size on demand, keeps them in one process-wide state, and picks
 * a font that covers a given text. ForText goes through Choose, which tries families in order with
 * Get; Get answers from the open fonts or has OpenFace try the candidate files. A family that
 * fails is remembered and not tried at new sizes until RegisterFamily or Clear forgets the
 * failure. Both also destroy UIFont objects, so pointers handed out earlier for those fonts must
 * not be used afterwards.
 */
#include "platform/ui/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/Utf8.h"

namespace dino {

namespace fs = std::filesystem;

namespace {

struct Family {
    std::string file;
    int faceIndex = 0;
    std::string systemFolder;
    // The system's file when it is not the packaged one (the packaged Chinese face is cut out of the
    // system's collection, where it is face 2); empty: `file` at `faceIndex`.
    std::string systemFile;
    // Read only when `systemFile` is set; otherwise the system copy is opened at `faceIndex` too.
    int systemFace = 0;
};

struct Location {
    fs::path path;
    int face = 0;
};

// Pixel sizes outside this range are a data mistake; clamping keeps a bad label from costing a
// huge glyph cache.
constexpr int kMinSize = 1, kMaxSize = 512;

struct State {
    std::map<std::string, Family, std::less<>> families{
        {FontCache::kLatin, {"DejaVuSans.ttf", 0, "/usr/share/fonts/truetype/dejavu"}},
        {FontCache::kChinese,
         {"NotoSansCJKsc-Regular.otf", 0, "/usr/share/fonts/opentype/noto", "NotoSansCJK-Regular.ttc", 2}},
    };
    std::vector<std::string> order{FontCache::kLatin, FontCache::kChinese};
    std::map<std::pair<std::string, int>, std::unique_ptr<UIFont>, std::less<>> open;
    std::set<std::string, std::less<>> failed;     // families that could not be opened (warned once)
    std::set<std::string, std::less<>> uncovered;  // texts warned about
};

State& S() {
    static State s;
    return s;
}

// Only the message is limited to once: after a failed start, each later call tries TTF_Init again.
bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() == 0) return true;
    static bool warned = false;
    if (!warned) Log::Error(std::string("fonts: SDL_ttf does not start: ") + TTF_GetError());
    warned = true;
    return false;
}

std::vector<Location> Candidates(const Family& f) {
    const fs::path file(f.file);
    if (file.is_absolute()) return {{file, f.faceIndex}};
    std::vector<Location> out{{Resources::root() / "Fonts" / file, f.faceIndex}};
    if (f.systemFolder.empty()) return out;
    if (f.systemFile.empty())
        out.push_back({fs::path(f.systemFolder) / file, f.faceIndex});
    else
        out.push_back({fs::path(f.systemFolder) / f.systemFile, f.systemFace});
    return out;
}

TTF_Font* OpenFace(std::string_view name, const Family& f, int size) {
    std::string tried;
    for (const Location& l : Candidates(f)) {
        const std::string where = l.path.string() + " face " + std::to_string(l.face);
        std::error_code ec;
        if (!fs::is_regular_file(l.path, ec)) {
            tried += (tried.empty() ? "" : ", ") + where;
            continue;
        }
        // The first location that opens wins; a file that exists but does not open still falls
        // through to the next one.
        if (TTF_Font* font = TTF_OpenFontIndex(l.path.c_str(), size, l.face)) return font;
        tried += (tried.empty() ? "" : ", ") + where + " (" + TTF_GetError() + ")";
    }
    auto& s = S();
    if (s.failed.insert(std::string(name)).second)
        Log::Warning("font " + std::string(name) + " cannot be opened; tried " + tried);
    return nullptr;
}

}  // namespace

UIFont* FontCache::Get(std::string_view family, int pixelSize) {
    auto& s = S();
    // The clamped size goes into the key, so requests for 600 and 512 share one font.
    const int size = std::clamp(pixelSize, kMinSize, kMaxSize);
    auto key = std::make_pair(std::string(family), size);
    if (auto it = s.open.find(key); it != s.open.end()) return it->second.get();
    auto fam = s.families.find(family);
    if (fam == s.families.end()) {
        if (s.failed.insert(std::string(family)).second)
            Log::Warning("font family \"" + std::string(family) + "\" is not known");
        return nullptr;
    }
    // Checked after the open fonts, so sizes opened before a failure stay available. A failed
    // SDL_ttf start does not mark the family as failed.
    if (s.failed.contains(family) || !EnsureTtf()) return nullptr;
    TTF_Font* font = OpenFace(family, fam->second, size);
    if (!font) return nullptr;
    // The slot is made only once the font is open, so a failure never leaves a null entry to be
    // found later.
    auto& slot = s.open[key];
    slot = std::make_unique<UIFont>(std::string(family), size, font);
    return slot.get();
}

UIFont* FontCache::Choose(std::string_view utf8, int pixelSize, std::string_view preferred,
                          std::u32string& missing) {
    std::vector<std::string_view> names;
    if (!preferred.empty()) names.push_back(preferred);
    for (const auto& n : S().order)
        if (n != preferred) names.push_back(n);
    const std::u32string text = DecodeUtf8(utf8);
    UIFont* best = nullptr;
    int bestMissing = 0;
    for (std::string_view n : names) {
        UIFont* f = Get(n, pixelSize);
        if (!f) continue;
        const int count = f->MissingGlyphs(text);
        if (count == 0) {
            missing.clear();
            return f;
        }
        // Strictly fewer, so a tie keeps the earlier family: with 3, 2 and 2 glyphs missing, the
        // second is chosen.
        if (!best || count < bestMissing) best = f, bestMissing = count;
    }
    // Also empty when no family could be opened, so a caller must check the returned pointer
    // before reading empty as full coverage.
    missing = best ? best->MissingCharacters(text) : std::u32string();
    return best;
}

UIFont* FontCache::ForText(std::string_view utf8, int pixelSize, std::string_view preferred) {
    std::u32string missing;
    UIFont* best = Choose(utf8, pixelSize, preferred, missing);
    // Keyed by the text alone: the same text at another size or with another preferred family does
    // not warn again.
    if (best && !missing.empty() && S().uncovered.insert(std::string(utf8)).second)
        Log::Warning("no font has every character of \"" + std::string(utf8) + "\"; drawing it with " +
                     best->family() + ", which lacks " + DescribeCharacters(missing));
    return best;
}

std::string FontCache::DescribeCharacters(std::u32string_view chars) {
    constexpr size_t kShown = 4;
    std::string out;
    // "U+", at most eight hex digits and the terminator take 11 bytes.
    char code[16];
    for (size_t i = 0; i < chars.size() && i < kShown; ++i) {
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(chars[i]));
        out += (i ? ", " : "") + std::string(code) + " '" + EncodeUtf8(chars.substr(i, 1)) + "'";
    }
    // Six characters give four descriptions and then " and 2 more".
    if (chars.size() > kShown) out += " and " + std::to_string(chars.size() - kShown) + " more";
    return out;
}

void FontCache::RegisterFamily(std::string family, std::string file, int faceIndex,
                               std::string systemFolder) {
    auto& s = S();
    // Compares against `family`, so it has to run before the name is moved into the map below.
    std::erase_if(s.open, [&](const auto& kv) { return kv.first.first == family; });
    s.failed.erase(family);
    // `systemFile` stays empty here, so the system folder is searched for `file` itself; replacing
    // the Chinese family this way drops its separate system face.
    s.families[std::move(family)] = {std::move(file), faceIndex, std::move(systemFolder)};
}

const std::vector<std::string>& FontCache::fallbackOrder() {
    return S().order;
}

void FontCache::SetFallbackOrder(std::vector<std::string> families) {
    S().order = std::move(families);
}

// Registered families and the fallback order stay; failed families are tried again, and texts can
// be warned about again.
void FontCache::Clear() {
    auto& s = S();
    s.open.clear();
    s.failed.clear();
    s.uncovered.clear();
}

}  // namespace dino
