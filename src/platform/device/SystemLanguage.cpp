/*
 * Works out the player's language from SDL's preferred locales or, failing that, from the locale
 * environment variables. Either way a locale string goes through LanguageFromLocale, which splits
 * it into lower-case subtags and looks up the first; Chinese also needs the later ones to tell its
 * two scripts apart. Nothing is cached here, so each call to DetectSystemLanguage asks again.
 */
#include "platform/device/SystemLanguage.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace dino {
namespace {

struct Named {
    std::string_view code;
    SystemLanguage language;
};

// Codes must be in lower case, as subtags are lowered before comparing. Chinese is absent because
// ChineseVariant handles it.
constexpr Named kLanguages[] = {
    {"en", SystemLanguage::English},    {"fr", SystemLanguage::French},   {"de", SystemLanguage::German},
    {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
    {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},  {"es", SystemLanguage::Spanish},
};

// Scripts and regions share one table, since either may follow "zh".
constexpr Named kChineseSubtags[] = {
    {"hans", SystemLanguage::ChineseSimplified}, {"hant", SystemLanguage::ChineseTraditional},
    {"cn", SystemLanguage::ChineseSimplified},   {"sg", SystemLanguage::ChineseSimplified},
    {"my", SystemLanguage::ChineseSimplified},   {"tw", SystemLanguage::ChineseTraditional},
    {"hk", SystemLanguage::ChineseTraditional},  {"mo", SystemLanguage::ChineseTraditional},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// "zh_TW.UTF-8@cjk" -> {"zh", "tw"}; "zh-Hant-HK" -> {"zh", "hant", "hk"}.
std::vector<std::string> Subtags(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string> tags;
    size_t start = 0;
    // With <= the loop runs once even for an empty locale, so the result holds at least one tag
    // and callers may read tags[0]. For "zh_TW", start goes 0, 3, 6 and stops past size 5.
    while (start <= locale.size()) {
        size_t end = std::min(locale.find_first_of("-_", start), locale.size());
        tags.push_back(Lower(locale.substr(start, end - start)));
        start = end + 1;
    }
    return tags;
}

// "zh-Hans-HK" gives Simplified because "hans" is met before "hk"; "zh_HK" gives Traditional; a
// bare "zh" stays plain Chinese.
SystemLanguage ChineseVariant(const std::vector<std::string>& tags) {
    // The script is the second subtag when present, so scanning in order lets it win over the region.
    for (size_t i = 1; i < tags.size(); ++i)
        for (auto& n : kChineseSubtags)
            if (tags[i] == n.code) return n.language;
    return SystemLanguage::Chinese;
}

std::string_view FirstEntry(std::string_view list) {
    // LANGUAGE is a priority list ("zh_TW:zh:en"); empty entries are skipped.
    while (!list.empty()) {
        size_t end = std::min(list.find(':'), list.size());
        if (end > 0) return list.substr(0, end);
        // Reached only with a leading colon: ":zh" becomes "zh" and is tried again, while ":"
        // becomes empty and ends the loop.
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return {};
}

}  // namespace

std::string_view LanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Unknown:
            return "Unknown";
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::Chinese:
            return "Chinese";
        case SystemLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::Italian:
            return "Italian";
        case SystemLanguage::Japanese:
            return "Japanese";
        case SystemLanguage::Korean:
            return "Korean";
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Russian:
            return "Russian";
        case SystemLanguage::Spanish:
            return "Spanish";
    }
    return "Unknown";
}

SystemLanguage LanguageFromLocale(std::string_view locale) {
    auto tags = Subtags(locale);
    if (tags[0] == "zh") return ChineseVariant(tags);
    for (auto& n : kLanguages)
        if (tags[0] == n.code) return n.language;
    return SystemLanguage::Unknown;
}

// The first variable with a non-empty entry decides, even if its language is not in the table:
// LANGUAGE=nl gives Unknown whatever LANG says.
SystemLanguage LanguageFromEnvironment() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An unset variable comes back as null, from which a string_view must not be built.
        std::string_view locale = FirstEntry(value ? value : "");
        if (!locale.empty()) return LanguageFromLocale(locale);
    }
    return SystemLanguage::Unknown;
}

SystemLanguage DetectSystemLanguage() {
    // SDL_WasInit(0) returns the mask of initialised subsystems, so SDL is asked only once some
    // part of it is running.
    if (SDL_WasInit(0) != 0) {
        if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
            std::string first;
            // Copied into first before SDL_free, which releases the strings along with the array.
            // Language "zh" with country "TW" becomes "zh_TW".
            if (locales[0].language) {
                first = locales[0].language;
                if (locales[0].country) first += std::string("_") + locales[0].country;
            }
            SDL_free(locales);
            // An SDL locale is final: if its language is not in the table the answer is Unknown,
            // and the environment is not consulted.
            if (!first.empty()) return LanguageFromLocale(first);
        }
    }
    return LanguageFromEnvironment();
}

}  // namespace dino
