/*
 * Checks how locale names and the process environment turn into a SystemLanguage. One table feeds
 * locale strings straight to LanguageFromLocale, while the other tests set real environment
 * variables and call LanguageFromEnvironment or DetectSystemLanguage. Those tests share the
 * process-wide environment, so each holds a LocaleEnv that must stay alive until the lookup has
 * returned. A failed comparison prints language names through PrintTo.
 */
#include "platform/device/SystemLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace dino;
using L = SystemLanguage;

namespace dino {
// Names instead of numbers in failure messages.
void PrintTo(SystemLanguage l, std::ostream* os) {
    *os << LanguageName(l);
}
}  // namespace dino

namespace {

// Sets or clears the four locale variables for one scope and puts the old values back.
class LocaleEnv {
  public:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // Each old value is copied into a string before Set runs, because the pointer from getenv may
    // no longer be valid once the variable changes. A variable that did not exist leaves its old_
    // entry empty, so the destructor removes it again.
    explicit LocaleEnv(const std::optional<std::string> (&values)[4]) {
        for (int i = 0; i < 4; ++i) {
            if (const char* old = std::getenv(kNames[i])) old_[i] = old;
            Set(kNames[i], values[i]);
        }
    }
    ~LocaleEnv() {
        for (int i = 0; i < 4; ++i) Set(kNames[i], old_[i]);
    }

  private:
    // An empty optional removes the variable, while an optional holding "" sets it to an empty
    // string. The lookup tests need both states.
    static void Set(const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    }
    std::optional<std::string> old_[4];
};

}  // namespace

// The language part has to match as a whole: "zhx_CN" and "english" stay Unknown although they
// begin with zh and en. A region that settles no script, as in "zh_US", gives plain Chinese.
TEST(SystemLanguage, LocaleNamesMapToLanguages) {
    struct Case {
        const char* locale;
        L expected;
    } cases[] = {
        {"zh_CN.UTF-8", L::ChineseSimplified},
        {"zh_SG", L::ChineseSimplified},
        {"zh-Hans", L::ChineseSimplified},
        {"zh-Hans-HK", L::ChineseSimplified},  // script beats region
        {"zh_MY.GB18030", L::ChineseSimplified},
        {"zh_TW", L::ChineseTraditional},
        {"zh_HK.Big5-HKSCS", L::ChineseTraditional},
        {"zh-Hant", L::ChineseTraditional},
        {"zh_MO", L::ChineseTraditional},
        {"zh-Hant-CN", L::ChineseTraditional},
        {"ZH-hant-tw", L::ChineseTraditional},
        {"zh", L::Chinese},
        {"zh.UTF-8", L::Chinese},
        {"zh_US", L::Chinese},
        {"en_US.UTF-8", L::English},
        {"en", L::English},
        {"en-GB", L::English},
        {"de_DE@euro", L::German},
        {"fr_CA", L::French},
        {"ja_JP.eucJP", L::Japanese},
        {"ko-KR", L::Korean},
        {"pt_BR", L::Portuguese},
        {"C", L::Unknown},
        {"POSIX", L::Unknown},
        {"C.UTF-8", L::Unknown},
        {"", L::Unknown},
        {"xx_YY", L::Unknown},
        {"zhx_CN", L::Unknown},
        {"english", L::Unknown},
    };
    for (auto& c : cases) EXPECT_EQ(LanguageFromLocale(c.locale), c.expected) << '"' << c.locale << '"';
}

TEST(SystemLanguage, EnvironmentIsReadInGettextOrder) {
    using V = std::optional<std::string>;
    const V unset;
    struct Case {
        V values[4];  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        L expected;
    } cases[] = {
        {{"zh_TW:en", "en_US", "en_US", "en_US"}, L::ChineseTraditional},
        {{":zh_CN:en", unset, unset, "en_US"}, L::ChineseSimplified},  // empty entries are skipped
        {{"", "zh_CN.UTF-8", "en_US", "en_US"}, L::ChineseSimplified},
        {{unset, "", "ja_JP", "en_US"}, L::Japanese},
        {{unset, unset, unset, "zh"}, L::Chinese},
        {{unset, unset, unset, "en_GB.UTF-8"}, L::English},
        {{unset, unset, unset, unset}, L::Unknown},
    };
    for (auto& c : cases) {
        // Built anew for each row and destroyed at the end of the iteration, so no row sees the
        // variables of the one before.
        LocaleEnv env(c.values);
        EXPECT_EQ(LanguageFromEnvironment(), c.expected)
            << c.values[0].value_or("-") << " | " << c.values[1].value_or("-") << " | "
            << c.values[2].value_or("-") << " | " << c.values[3].value_or("-");
    }
}

TEST(SystemLanguage, WithoutSdlDetectionReadsTheEnvironment) {
    using V = std::optional<std::string>;
    LocaleEnv env({V(), V(), V(), V("zh_HK.UTF-8")});
    EXPECT_EQ(DetectSystemLanguage(), L::ChineseTraditional);
}
