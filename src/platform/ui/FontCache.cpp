#include "platform/ui/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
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
};

// Pixel sizes outside this range are a data mistake; clamping keeps a bad label from costing a
// huge glyph cache.
constexpr int kMinSize = 1, kMaxSize = 512;

struct State {
    std::map<std::string, Family, std::less<>> families{
        {FontCache::kLatin, {"DejaVuSans.ttf", 0, "/usr/share/fonts/truetype/dejavu"}},
        {FontCache::kChinese, {"NotoSansCJK-Regular.ttc", 2, "/usr/share/fonts/opentype/noto"}},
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

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() == 0) return true;
    static bool warned = false;
    if (!warned) Log::Error(std::string("fonts: SDL_ttf does not start: ") + TTF_GetError());
    warned = true;
    return false;
}

std::vector<fs::path> Candidates(const Family& f) {
    const fs::path file(f.file);
    if (file.is_absolute()) return {file};
    std::vector<fs::path> out{Resources::root() / "Fonts" / file};
    if (!f.systemFolder.empty()) out.push_back(fs::path(f.systemFolder) / file);
    return out;
}

TTF_Font* OpenFace(std::string_view name, const Family& f, int size) {
    std::string tried;
    for (const fs::path& p : Candidates(f)) {
        std::error_code ec;
        if (!fs::is_regular_file(p, ec)) {
            tried += (tried.empty() ? "" : ", ") + p.string();
            continue;
        }
        if (TTF_Font* font = TTF_OpenFontIndex(p.c_str(), size, f.faceIndex)) return font;
        tried += (tried.empty() ? "" : ", ") + p.string() + " (" + TTF_GetError() + ")";
    }
    auto& s = S();
    if (s.failed.insert(std::string(name)).second)
        Log::Warning("font " + std::string(name) + " (face " + std::to_string(f.faceIndex) +
                     ") cannot be opened; tried " + tried);
    return nullptr;
}

}  // namespace

UIFont* FontCache::Get(std::string_view family, int pixelSize) {
    auto& s = S();
    const int size = std::clamp(pixelSize, kMinSize, kMaxSize);
    auto key = std::make_pair(std::string(family), size);
    if (auto it = s.open.find(key); it != s.open.end()) return it->second.get();
    auto fam = s.families.find(family);
    if (fam == s.families.end()) {
        if (s.failed.insert(std::string(family)).second)
            Log::Warning("font family \"" + std::string(family) + "\" is not known");
        return nullptr;
    }
    if (s.failed.contains(family) || !EnsureTtf()) return nullptr;
    TTF_Font* font = OpenFace(family, fam->second, size);
    if (!font) return nullptr;
    auto& slot = s.open[key];
    slot = std::make_unique<UIFont>(std::string(family), size, font);
    return slot.get();
}

UIFont* FontCache::ForText(std::string_view utf8, int pixelSize, std::string_view preferred) {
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
        const int missing = f->MissingGlyphs(text);
        if (missing == 0) return f;
        if (!best || missing < bestMissing) best = f, bestMissing = missing;
    }
    if (best && S().uncovered.insert(std::string(utf8)).second)
        Log::Warning("no font has every character of \"" + std::string(utf8) + "\"; drawing it with " +
                     best->family() + ", which misses " + std::to_string(bestMissing));
    return best;
}

void FontCache::RegisterFamily(std::string family, std::string file, int faceIndex,
                               std::string systemFolder) {
    auto& s = S();
    std::erase_if(s.open, [&](const auto& kv) { return kv.first.first == family; });
    s.failed.erase(family);
    s.families[std::move(family)] = {std::move(file), faceIndex, std::move(systemFolder)};
}

const std::vector<std::string>& FontCache::fallbackOrder() {
    return S().order;
}

void FontCache::SetFallbackOrder(std::vector<std::string> families) {
    S().order = std::move(families);
}

void FontCache::Clear() {
    auto& s = S();
    s.open.clear();
    s.failed.clear();
    s.uncovered.clear();
}

}  // namespace dino
