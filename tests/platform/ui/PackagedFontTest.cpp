#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "UIFixture.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/UIFont.h"

using namespace dino;

namespace {

namespace fs = std::filesystem;

// Labels drawn with the build's packaged fonts (<build>/Resources/Fonts, subsets of Debian's fonts
// cut by the asset build), with the warnings they log.
class PackagedFonts : public test::UITest {
  protected:
    void SetUp() override {
        saved_ = Resources::root();
        Resources::SetRoot(fs::path(DINO_BINARY_DIR) / "Resources");
        FontCache::Clear();
        if (!fs::exists(Resources::root() / "Fonts/NotoSansCJKsc-Regular.otf"))
            GTEST_SKIP() << "the build made no packaged fonts (fonttools missing: ./dino setup)";
        listener_ = Log::AddListener([this](const LogEntry& e) {
            if (e.level == LogLevel::Warning) warnings.push_back(e.message);
        });
    }
    void TearDown() override {
        if (listener_ >= 0) Log::RemoveListener(listener_);
        Resources::SetRoot(saved_);
        FontCache::Clear();
    }
    UILabel* MakeLabel(const char* name, const char* text) {
        auto* l = Make(name)->AddComponent<UILabel>();
        l->text = text;
        return l;
    }
    std::vector<std::string> warnings;

  private:
    fs::path saved_;
    int listener_ = -1;
};

}  // namespace

TEST_F(PackagedFonts, HoldTheCommonChineseSetButNotRareCharacters) {
    UIFont* cjk = FontCache::Get(FontCache::kChinese, 24);
    ASSERT_NE(cjk, nullptr);
    // The game's own texts, common characters a promotion text may use (GB2312 level 1 and 2, its
    // punctuation and full-width forms) and the Latin a mixed label is drawn with in the same face.
    for (const char* text :
         {"请家长回答：两个数相加等于几？", "喜欢恐龙岛吗？", "鳄鱼蘑菇彩虹", "「新游戏」…", "Level 3: ５星"})
        EXPECT_TRUE(cjk->Covers(text)) << text;
    // Outside GB2312: the system's whole collection has them, the subset does not.
    EXPECT_FALSE(cjk->Covers("龘")) << "the collection was copied whole, not subset";
    UIFont* latin = FontCache::Get(FontCache::kLatin, 24);
    ASSERT_NE(latin, nullptr);
    for (const char* text : {"Revenir à l'écran titre ?", "Łódź – “quotes” …", "Вернуться на главный экран?"})
        EXPECT_TRUE(latin->Covers(text)) << text;
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(PackagedFonts, ALabelWarnsOnceNamingItsObjectAndTheCharacter) {
    SceneObject* panel = Make("Promo");
    auto* label = Make("Title", panel)->AddComponent<UILabel>();
    label->text = "龘龙 game";
    label->fontSize = 30;
    engine.RunFrames(2);
    ASSERT_NE(label->usedFont(), nullptr);
    EXPECT_EQ(label->usedFont()->family(), FontCache::kChinese) << "the face that misses fewest";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("UI Root/Promo/Title"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("U+9F98"), std::string::npos) << warnings[0];

    // Laid out and drawn again (a new size, a wrap width): still the one warning.
    label->fontSize = 40;
    label->maxWidth = 60;
    engine.RunFrames(2);
    EXPECT_EQ(warnings.size(), 1u);

    // A new text that lacks glyphs warns again; a covered one does not.
    label->text = "🦕";
    label->usedFont();
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[1].find("U+1F995"), std::string::npos) << warnings[1];
    MakeLabel("Plain", "恐龙 Dino")->usedFont();
    EXPECT_EQ(warnings.size(), 2u);
}
