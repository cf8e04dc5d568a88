#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "core/MgrLevel.h"
#include "platform/anim/Animator.h"
#include "platform/device/Device.h"
#include "platform/object/SceneObject.h"
#include "platform/time/Clock.h"

namespace dino::test {
namespace {

class FrontEnd : public ScreensTest {};

// The jingle's clips on their beats, then the logo 4.1 s plus the loader's 0.1 s after the start.
TEST_F(FrontEnd, SplashPlaysTheJingleOnItsBeatsThenTheLogo) {
    Open("splash");
    const double start = FirstStart("quorblex_idea");
    ASSERT_GE(start, 0);
    const std::pair<const char*, double> beats[] = {
        {"quorblex_aha", 0.7}, {"quorblex_water", 1.3}, {"quorblex_new_brand", 1.8}, {"quorblex_end", 3.3}};
    ASSERT_TRUE(StepUntilScene("logo", 6));
    for (auto [clip, at] : beats) EXPECT_NEAR(FirstStart(clip) - start, at, 2.0 / 60) << clip;
    EXPECT_NEAR(Time::time() - start, 4.2, 3.0 / 60);
}

// A tap in the first half second is ignored; one later leaves at once; the timer leaves at 3.5 s.
TEST_F(FrontEnd, LogoLeavesOnceOnALateTapOrAtItsEnd) {
    struct Case {
        float tapAt;    // seconds after the logo opened; < 0: no tap
        float leaveAt;  // when the title page is reached
    };
    const Case cases[] = {{0.2f, 3.5f}, {1.0f, 1.0f}, {-1, 3.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tapAt);
        SetUp();
        Open("logo");
        const double opened = Time::time();
        SceneObject& logo = game->Find("Logo");
        if (c.tapAt >= 0) {
            game->StepSeconds(c.tapAt - float(Time::time() - opened));
            Tap(logo);
        }
        ASSERT_TRUE(StepUntilScene("title", 5));
        EXPECT_NEAR(Time::time() - opened, c.leaveAt, 0.1);
        EXPECT_EQ(Level()->levelName(), "title");
        TearDown();
    }
}

TEST_F(FrontEnd, TitleArtworkFollowsTheSystemLanguage) {
    const std::pair<SystemLanguage, bool> cases[] = {{SystemLanguage::English, false},
                                                     {SystemLanguage::Chinese, true},
                                                     {SystemLanguage::ChineseSimplified, true},
                                                     {SystemLanguage::ChineseTraditional, false},
                                                     {SystemLanguage::Japanese, false}};
    for (auto [language, chinese] : cases) {
        SCOPED_TRACE(LanguageName(language));
        Device::OverrideLanguage(language);
        Open("title");
        EXPECT_EQ(SceneObject::Find("Title Cn") != nullptr, chinese);
        EXPECT_EQ(SceneObject::Find("Title En") != nullptr, !chinese);
    }
}

// The play button works once: a second press (after the first one's sound has ended) is silent.
TEST_F(FrontEnd, PlayButtonWorksOnce) {
    Open("title");
    SceneObject& play = game->Find("Play");
    Tap(play);
    game->StepSeconds(0.6f);
    Tap(play);
    EXPECT_EQ(Starts("play_press"), 1);
    EXPECT_EQ(game->Field("HomePage", "HomePage", "m_CanControl"), "false");
    EXPECT_EQ(Level()->levelName(), "select");
    ASSERT_TRUE(StepUntilScene("Loading", 3));
    ASSERT_TRUE(StepUntilScene("select", 5));
}

// The logo's load keeps the loader busy for 0.3 s after the title page opens: a press then is not
// taken, and a later one still leaves.
TEST_F(FrontEnd, PlayPressedWhileTheLogosLoadSettlesStaysAlive) {
    Open("logo");
    game->StepSeconds(1);
    Tap(game->Find("Logo"));
    ASSERT_TRUE(StepUntilScene("title", 5));
    Tap(game->Find("Play"));
    EXPECT_EQ(Level()->levelName(), "title") << "the loader was still busy";
    EXPECT_EQ(game->Field("HomePage", "HomePage", "m_CanControl"), "true");
    game->StepSeconds(0.5f);
    Tap(game->Find("Play"));
    EXPECT_EQ(Level()->levelName(), "select");
    ASSERT_TRUE(StepUntilScene("select", 8));
}

TEST_F(FrontEnd, ReleasingOverTheButtonStartsNothing) {
    Open("title");
    SceneObject& play = game->Find("Play");
    Press(play);
    Release(play);
    EXPECT_EQ(Starts("play_press"), 1) << "the finger down starts it";
    Open("title");
    Release(game->Find("Play"));
    game->StepSeconds(0.5f);
    EXPECT_EQ(Starts("play_press"), 1) << "a release alone never does";
}

// Each island: ignored during the screen's first second, then its dragon calls, it plays its own
// call and opens the level named after it; no other island is taken after that.
TEST_F(FrontEnd, IslandsOpenTheirLevelAfterTheFirstSecondOnce) {
    struct Case {
        const char* island;
        const char* call;
        const char* other;
    };
    const Case cases[] = {{"Forest", "dino_island_2", "Mountain"},
                          {"Mountain", "dino_island_1", "SkyIsland"},
                          {"SkyIsland", "dino_island_3", "Forest"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.island);
        SetUp();
        Open("select");
        SceneObject& island = game->Find(c.island);
        game->StepSeconds(0.5f);
        Tap(island);
        EXPECT_EQ(Starts("stage_click"), 0) << "refused in the first second";
        EXPECT_FALSE(Level()->loading());
        game->StepSeconds(0.6f);
        Tap(island);
        EXPECT_EQ(Starts("stage_click"), 1);
        EXPECT_EQ(Starts(c.call), 1);
        for (const char* call : {"dino_island_1", "dino_island_2", "dino_island_3"}) {
            if (std::string(call) != c.call) {
                EXPECT_EQ(Starts(call), 0) << call;
            }
        }
        EXPECT_TRUE(
            game->Find(std::string(c.island) + "/Dragon").GetComponent<Animator>()->IsInState("DragonCall"));
        EXPECT_EQ(Level()->levelName(), c.island);
        Tap(game->Find(c.other));
        EXPECT_EQ(Starts("stage_click"), 1) << "refused after a choice";
        ASSERT_TRUE(StepUntilScene(c.island, 6));
        TearDown();
    }
}

}  // namespace
}  // namespace dino::test
