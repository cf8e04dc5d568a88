#pragma once
#include <string_view>

namespace dino {

// Screens pick Chinese or English art from this; the other languages are named for logs and
// analytics. Unknown covers any language not listed and a locale that names none ("C", "POSIX").
enum class SystemLanguage {
    Unknown,
    English,
    Chinese,  // "zh" with no script or region that tells the writing system
    ChineseSimplified,
    ChineseTraditional,
    French,
    German,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Spanish,
};

std::string_view LanguageName(SystemLanguage language);

// Maps a POSIX locale ("zh_TW.UTF-8", "de_DE@euro") or a BCP 47 tag ("zh-Hant-HK") to a language.
// For Chinese the script wins over the region: Hans/CN/SG/MY are simplified, Hant/TW/HK/MO traditional.
SystemLanguage LanguageFromLocale(std::string_view locale);

// The first locale named by LANGUAGE (its first entry), LC_ALL, LC_MESSAGES or LANG, in that order.
SystemLanguage LanguageFromEnvironment();

// SDL's preferred locale when SDL is initialised, else the environment.
SystemLanguage DetectSystemLanguage();

}  // namespace dino
