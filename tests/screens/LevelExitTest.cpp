#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "core/MgrLevel.h"
#include "platform/device/Device.h"
#include "platform/object/SceneObject.h"
#include "platform/time/Clock.h"
#include "screens/ConfirmView.h"
#include "screens/Home.h"

namespace dino::test {
namespace {

class LevelExit : public ScreensTest {
  protected:
    Home& HomeButton() { return *game->Find("UI Root/Home").GetComponent<Home>(); }
    int ConfirmViews() { return int(FindObjectsOfType<ConfirmView>(true).size()); }
    SceneObject& ViewButton(const char* name) {
        return game->Find(std::string("UI Root/ConfirmView(Clone)/") + name);
    }
};

// Two taps on the home button: only a second tap between 0.5 s and 2 s after the first goes home.
TEST_F(LevelExit, HomeButtonNeedsASecondTapWithinItsWindow) {
    struct Case {
        float gap;  // seconds between the taps
        int opens;  // "button_press" starts
        bool home;
    };
    const Case cases[] = {{0.3f, 1, false}, {1.0f, 1, true}, {2.5f, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        SetUp();
        Open("Forest");
        SceneObject& button = game->Find("UI Root/Home");
        EXPECT_TRUE(HomeButton()._Lock());
        Tap(button, UiCamera());
        EXPECT_FALSE(HomeButton()._Lock()) << "the first tap opens it";
        game->StepSeconds(c.gap - 3.f / 60);  // the tap itself took three frames
        Tap(button, UiCamera());
        EXPECT_EQ(Starts("button_press"), c.opens);
        EXPECT_EQ(Starts("button_confirm"), c.home ? 1 : 0);
        if (c.home) {
            EXPECT_EQ(Level()->levelName(), "title");
            ASSERT_TRUE(StepUntilScene("title", 6));
        } else {
            game->StepSeconds(2.5f);
            EXPECT_TRUE(HomeButton()._Lock()) << "closed again after two seconds";
            EXPECT_FALSE(Level()->loading());
        }
        TearDown();
    }
}

// Holding the key for many frames opens a single view, which pauses the game until it closes.
TEST_F(LevelExit, HoldingBackInAnExpSceneOpensOnePausingView) {
    Open("Forest");
    HoldBack(20);
    EXPECT_EQ(ConfirmViews(), 1);
    EXPECT_EQ(Time::timeScale(), 0);
    const double paused = Time::time();
    game->StepSeconds(1);
    EXPECT_EQ(Time::time(), paused) << "game time stands still";
    EXPECT_TRUE(SceneObject::Find("UI Root/ConfirmView(Clone)/English"));
    EXPECT_FALSE(SceneObject::Find("UI Root/ConfirmView(Clone)/Chinese"));

    Tap(ViewButton("No"), UiCamera());
    EXPECT_EQ(Time::timeScale(), 1);
    game->StepFrames(1);
    EXPECT_EQ(ConfirmViews(), 0);
    EXPECT_GT(Time::time(), paused) << "and runs on from where it stopped";
    EXPECT_EQ(ActiveScene(), "Forest");
    EXPECT_EQ(Starts("button_press"), 1);
}

TEST_F(LevelExit, ConfirmingGoesToTheTitlePageAtNormalSpeed) {
    Device::OverrideLanguage(SystemLanguage::ChineseSimplified);
    Open("Mountain");
    HoldBack(2);
    EXPECT_TRUE(SceneObject::Find("UI Root/ConfirmView(Clone)/Chinese"));
    EXPECT_FALSE(SceneObject::Find("UI Root/ConfirmView(Clone)/English"));
    Tap(ViewButton("Yes"), UiCamera());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Level()->levelName(), "title");
    ASSERT_TRUE(StepUntilScene("title", 6));
}

// Once the loader accepts a load the back key is gone: holding it during the change opens nothing.
TEST_F(LevelExit, AnAcceptedLoadTakesTheBackKeyAway) {
    Open("Forest");
    ASSERT_TRUE(Level()->Load("title", 1, LoadType::FadeAsync));
    game->StepFrames(1);
    EXPECT_EQ(SceneObject::Find("Back"), nullptr);
    HoldBack(20);
    EXPECT_EQ(ConfirmViews(), 0);
    EXPECT_EQ(ActiveScene(), "Forest") << "still in the delay";
}

// What the back key does with each type: one title load however long it is held, or a quit.
TEST_F(LevelExit, BackKeyTypes) {
    struct Case {
        const char* type;
        bool quits;
    };
    const Case cases[] = {{"Title", false}, {"Defult", false}, {"Quit", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SetUp();
        SetLevelBackType(c.type);
        Open("SkyIsland");
        int loads = 0;
        Level()->Event_BeforeLoad.Add([&](const std::string& name) {
            EXPECT_EQ(name, "title");
            ++loads;
        });
        HoldBack(20);
        EXPECT_EQ(Device::quitRequested(), c.quits);
        EXPECT_EQ(loads, c.quits ? 0 : 1);
        EXPECT_EQ(ConfirmViews(), 0);
        TearDown();
    }
}

}  // namespace
}  // namespace dino::test
