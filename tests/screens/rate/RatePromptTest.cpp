/*
 * Drives the two rating prompts, the character and the dialog, through repeated showings and
 * simulated launches. Relaunch starts a new game on the same data folder, Show loads the screen
 * and picks up both prompts, and taps then answer them. The showing counters in Settings decide
 * what appears, so tests write a counter just before Show to reach the state they need. Store
 * pages are not opened but recorded in a list by the URL opener. In the Apple edition a number
 * gate stands between the tap and the page, and PassGate answers it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/App.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/object/SceneObject.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UIEventListener.h"
#include "screens/lock/NumLockView.h"
#include "screens/lock/UiScreenKit.h"
#include "screens/rate/CenterRate.h"
#include "screens/rate/Rate.h"

namespace dino::test {
namespace {

namespace fs = std::filesystem;

// A screen with both prompts, placed as the front-end screens place them.
constexpr const char* kRateScreen = R"({
  "objects": [
    { "name": "UI Root", "layer": 5, "components": [ { "type": "UIRoot" } ],
      "children": [
        { "name": "UI Camera", "tag": "MainCamera", "layer": 5, "position": [0, 0, -10],
          "components": [ { "type": "Camera", "cullingMask": 32 }, { "type": "UICamera", "eventReceiverMask": 32 } ] },
        { "template": "Prefabs/Rate/Rate", "name": "Rate", "position": [-300, -60] },
        { "template": "Prefabs/Rate/CenterRate", "name": "CenterRate" }
      ] }
  ]
})";

// A different address per edition, so a mix-up shows in the comparison. The defaults let a test
// write Addresses{}.apple for the value that Relaunch gave the app.
struct Addresses {
    const char* googleFree = "https://store.test/google-free";
    const char* googlePaid = "https://store.test/google-paid";
    const char* amazonFree = "amzn://apps/android?p=free";
    const char* amazonPaid = "amzn://apps/android?p=paid";
    const char* huaweiFree = "appmarket://details?id=free";
    const char* huaweiPaid = "appmarket://details?id=paid";
    const char* apple = "itms-apps://itunes.apple.com/app/id1";
};

class RatePromptTest : public UiScreenTest {
  protected:
    // Does not call the base SetUp, because Relaunch does the launching. The folder must be
    // emptied before Settings opens it, or counters from an earlier run would remain.
    void SetUp() override {
        std::error_code ec;
        fs::remove_all(data, ec);  // a fresh install
        Relaunch();
    }
    void TearDown() override {
        // The game is ended before its data folder is deleted.
        game.reset();
        std::error_code ec;
        fs::remove_all(data, ec);
    }

    // A new process on the same user data folder, as the next launch of the game finds it.
    void Relaunch(ExportType edition = ExportType::GoogleFree) {
        // Launch replaces the whole game, so the settings, the URL opener and the app's addresses
        // are set again after it. The recorded addresses stay, since they belong to the fixture.
        Launch();
        Settings::Open(data);
        Device::SetUrlOpener([this](const std::string& a) { opened.push_back(a); });
        App* app = App::MgrConfig();
        ASSERT_NE(app, nullptr);
        // Has to be in place before Show, as the prompts are created with the screen.
        app->_ExportType = edition;
        const Addresses a;
        app->_RateUrlGoogleFree = a.googleFree;
        app->_RateUrlGooglePaid = a.googlePaid;
        app->_RateUrlAmazonFree = a.amazonFree;
        app->_RateUrlAmazonPaid = a.amazonPaid;
        app->_RateUrlHuaWeiFree = a.huaweiFree;
        app->_RateUrlHuaWeiPaid = a.huaweiPaid;
        app->_RateUrlApplePay = a.apple;
    }

    // One showing of the screen: loaded again, its first frame run.
    void Show() {
        ASSERT_TRUE(game->LoadSceneText(kRateScreen, "rate"));
        game->StepFrames(1);
        // A prompt missing after the first frame leaves a null reference, which the Shown helpers
        // report as not shown.
        rate = SceneObject::Find("Rate") ? SceneObject::Find("Rate")->GetComponent<Rate>() : nullptr;
        dialog = SceneObject::Find("CenterRate") ? SceneObject::Find("CenterRate")->GetComponent<CenterRate>()
                                                 : nullptr;
    }
    // The button and one of the two characters must both be active up through their parents; an
    // active object under a hidden parent does not count.
    bool CharacterShown() const {
        return rate && rate->OK->activeInHierarchy() &&
               (rate->_English->activeInHierarchy() || rate->_Chinese->activeInHierarchy());
    }
    bool DialogShown() const { return dialog && dialog->_All->activeInHierarchy(); }
    // A counter that was never written reads as 0, as on a fresh install.
    static int Counter(std::string_view key) { return Settings::GetInt(key, 0); }

    // Passes the gate that the last click opened.
    void PassGate() {
        auto* gate = SceneObject::Find("NumLockView(Clone)");
        ASSERT_NE(gate, nullptr) << "no number gate open";
        NumLockView* v = gate->GetComponent<NumLockView>();
        // The gate itself says which of its answers is right, so the test works with any question.
        Tap(*v->_Anses[static_cast<size_t>(v->m_TrueAnsID)]);
        // Gives the gate time to act on the answer and go away before the caller checks the
        // result.
        game->StepSeconds(0.7f);
    }

    // The process id keeps test binaries running at once out of each other's settings. The path
    // stays the same for the whole test, which is what lets counters survive Relaunch.
    fs::path data = fs::temp_directory_path() / ("dino-rate-" + std::to_string(::getpid()));
    std::vector<std::string> opened;
    // These references turn false once the object is destroyed, so tests can check them after a
    // prompt has gone.
    Ref<Rate> rate;
    Ref<CenterRate> dialog;
};

// First launches: the character shows from the third showing, the dialog from the fourth; the
// counters live in the settings file and survive every restart.
TEST_F(RatePromptTest, CountersSurviveLaunchesAndGateTheShowings) {
    struct Case {
        int showing;
        bool character, dialog;
    };
    const Case cases[] = {
        {1, false, false}, {2, false, false}, {3, true, false}, {4, true, true}, {5, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("showing " + std::to_string(c.showing));
        // A new launch for each showing, so the count can only have come from the settings file.
        Relaunch();
        Show();
        EXPECT_EQ(CharacterShown(), c.character);
        EXPECT_EQ(DialogShown(), c.dialog);
        // Both counters go up by one per showing, whether or not the prompt appears: the second
        // showing shows nothing and still leaves 2.
        EXPECT_EQ(Counter(Rate::kCounterKey), c.showing);
        EXPECT_EQ(Counter(CenterRate::kCounterKey), c.showing);
    }
}

TEST_F(RatePromptTest, CharacterAnswerOpensTheStoreAndWaitsFiveShowings) {
    // Show counts this up to 3, the first value at which the character appears.
    Settings::SetInt(Rate::kCounterKey, 2);
    Show();
    ASSERT_TRUE(CharacterShown());
    Tap(*rate->OK);
    EXPECT_NE(SceneObject::Find("Audio:button_press"), nullptr) << "the click sounds";
    EXPECT_EQ(opened, std::vector<std::string>{Addresses{}.googleFree});
    EXPECT_EQ(Counter(Rate::kCounterKey), Rate::kAfterAnswer);
    // The answer is recorded at once, but the prompt's removal is checked a frame later.
    game->StepFrames(1);
    EXPECT_FALSE(rate) << "the prompt is gone for the rest of the screen";
    // The answer sets the counter back, so five showings stay without the character and the sixth
    // brings it again.
    for (int showing = 1; showing <= 6; ++showing) {
        Show();
        EXPECT_EQ(CharacterShown(), showing == 6) << "showing " << showing << " after the answer";
    }
}

TEST_F(RatePromptTest, CharacterPopsUpHoldsItsSignAndFidgets) {
    Settings::SetInt(Rate::kCounterKey, 2);
    Show();
    SkeletonAnimation* s = rate->m_SkeletonAni.get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s, rate->_English->GetComponent<SkeletonAnimation>());
    EXPECT_EQ(s->currentAnimation(0), "chuxian");
    // Long enough for the entrance animation to end and the looping one to take over.
    game->StepSeconds(0.65f);
    EXPECT_EQ(s->currentAnimation(0), "xipaizi");
    EXPECT_TRUE(s->IsLooping(0));
    const std::vector<std::string> fidgets = {"xipaizizayan", "yaotouhuangnao", "yaotouhuangnaozayan"};
    // Any of the three will do, since the test does not control which fidget is picked.
    auto fidgeting = [&] {
        return std::find(fidgets.begin(), fidgets.end(), s->currentAnimation(0)) != fidgets.end();
    };
    // The limit is an upper bound; stepping ends as soon as a fidget is seen. A fidget plays once,
    // unlike the idle loop, so looping must be off at that point.
    EXPECT_TRUE(game->StepUntil(fidgeting, 5.2f)) << "a fidget within the longest idle interval";
    EXPECT_FALSE(s->IsLooping(0));
    EXPECT_TRUE(game->StepUntil([&] { return s->currentAnimation(0) == "xipaizi"; }, 1.5f))
        << "back to holding the sign";
}

TEST_F(RatePromptTest, ChineseSystemShowsTheChineseCharacter) {
    // Set before Show, because the character is chosen when the screen comes up.
    Device::OverrideLanguage(SystemLanguage::ChineseSimplified);
    Settings::SetInt(Rate::kCounterKey, 2);
    Show();
    EXPECT_TRUE(rate->_Chinese->activeSelf());
    EXPECT_FALSE(rate->_English->activeSelf());
    EXPECT_EQ(rate->m_SkeletonAni.get(), rate->_Chinese->GetComponent<SkeletonAnimation>());
}

TEST_F(RatePromptTest, DialogIgnoresClicksDuringItsFirstSecond) {
    // Show counts this up to 4, the first value at which the dialog appears.
    Settings::SetInt(CenterRate::kCounterKey, 3);
    Show();
    ASSERT_TRUE(DialogShown());
    game->StepSeconds(0.5f);
    Tap(*dialog->_OK);
    game->StepFrames(1);
    ASSERT_TRUE(dialog) << "a click in the first second answered the dialog";
    // The other button must be ignored as well. Both buttons set the counter when they answer, so
    // a counter still at 4 shows that neither click was taken.
    Tap(*dialog->_Late);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(Counter(CenterRate::kCounterKey), 4);
    // The two half seconds and the frames used by the taps in between add up to more than one
    // second, so this click counts.
    game->StepSeconds(0.5f);
    Tap(*dialog->_OK);
    EXPECT_EQ(opened, std::vector<std::string>{Addresses{}.googleFree});
    EXPECT_EQ(Counter(CenterRate::kCounterKey), CenterRate::kAfterAnswer);
    game->StepFrames(1);
    EXPECT_FALSE(dialog);
}

TEST_F(RatePromptTest, LaterHidesTheDialogForTheNextTenShowings) {
    Settings::SetInt(CenterRate::kCounterKey, 3);
    Show();
    // Just past the first second, in which the dialog ignores clicks.
    game->StepSeconds(1.05f);
    Tap(*dialog->_Late);
    EXPECT_TRUE(opened.empty());
    // Declining sets the same counter value as accepting, but opens no page.
    EXPECT_EQ(Counter(CenterRate::kCounterKey), CenterRate::kAfterAnswer);
    for (int showing = 1; showing <= 11; ++showing) {
        Show();
        // Ten showings without the dialog, then the eleventh has it again.
        EXPECT_EQ(DialogShown(), showing == 11) << "showing " << showing << " after the answer";
    }
}

TEST_F(RatePromptTest, DialogCaptionsFollowTheSystemLanguage) {
    struct Case {
        SystemLanguage language;
        int shown;  // 0 simplified, 1 traditional, 2 English
    };
    const Case cases[] = {{SystemLanguage::Chinese, 0},
                          {SystemLanguage::ChineseSimplified, 0},
                          {SystemLanguage::ChineseTraditional, 1},
                          {SystemLanguage::English, 2},
                          {SystemLanguage::Japanese, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(LanguageName(c.language)));
        Device::OverrideLanguage(c.language);
        // Written again in each round: Show has counted it up, and the dialog should come up under
        // the same conditions for every language.
        Settings::SetInt(CenterRate::kCounterKey, 3);
        Show();
        // Exactly one of the three caption sets may be active. Japanese has none of its own and
        // falls back to English.
        EXPECT_EQ(dialog->_Chinese[0]->activeSelf(), c.shown == 0);
        EXPECT_EQ(dialog->_ChineseTr[0]->activeSelf(), c.shown == 1);
        EXPECT_EQ(dialog->_English[0]->activeSelf(), c.shown == 2);
    }
}

// Per edition: the store page each prompt opens (the paid Amazon and HuaWei dialogs open the free
// pages) and the badge the dialog shows.
TEST_F(RatePromptTest, EachEditionOpensItsAddressesAndShowsItsBadge) {
    const Addresses a;
    struct Case {
        ExportType edition;
        const char* character;
        const char* dialog;
        int badge;
    };
    const Case cases[] = {
        {ExportType::GoogleFree, a.googleFree, a.googleFree, 0},
        {ExportType::GooglePaid, a.googlePaid, a.googlePaid, 0},
        {ExportType::AmazonFree, a.amazonFree, a.amazonFree, 1},
        {ExportType::AmazonPaid, a.amazonPaid, a.amazonFree, 1},
        {ExportType::HuaWeiFree, a.huaweiFree, a.huaweiFree, 2},
        {ExportType::HuaWeiPaid, a.huaweiPaid, a.huaweiFree, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edition));
        Relaunch(c.edition);
        // The list outlives Relaunch, so the previous edition's addresses have to go.
        opened.clear();
        // Show counts both to 6, past the 3 and the 4 they need, so the two prompts are up
        // together.
        Settings::SetInt(Rate::kCounterKey, 5);
        Settings::SetInt(CenterRate::kCounterKey, 5);
        Show();
        // Checks all three badges, so a second one left on would be noticed too.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(dialog->_Platforms[static_cast<size_t>(i)]->activeSelf(), i == c.badge)
                << "badge " << i;
        game->StepSeconds(1.05f);
        Tap(*dialog->_OK);  // the dialog is modal: its dim takes the taps meant for the character
        // Lets the answered dialog go away, so that the next tap reaches the character.
        game->StepFrames(1);
        Tap(*rate->OK);
        // The order matters: the dialog was answered first. For AmazonPaid this is the free page
        // and then the paid one.
        EXPECT_EQ(opened, (std::vector<std::string>{c.dialog, c.character}));
    }
}

TEST_F(RatePromptTest, AppleEditionOpensTheStoreOnlyPastTheGate) {
    Relaunch(ExportType::ApplePay);
    Settings::SetInt(Rate::kCounterKey, 5);
    Settings::SetInt(CenterRate::kCounterKey, 5);
    Show();
    for (const Ref<SceneObject>& badge : dialog->_Platforms)
        EXPECT_FALSE(badge->activeSelf()) << "as authored";
    game->StepSeconds(1.05f);

    // Closing the gate opens nothing and keeps the dialog.
    Tap(*dialog->_OK);
    SceneObject* gate = SceneObject::Find("NumLockView(Clone)");
    ASSERT_NE(gate, nullptr);
    Tap(*gate->GetComponent<NumLockView>()->_Close);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(DialogShown());
    // Show made it 6, and closing the gate does not count as an answer, so it is unchanged.
    EXPECT_EQ(Counter(CenterRate::kCounterKey), 6);

    // The dialog is still up, so pressing it again opens a new gate, and this time the answer is
    // given.
    Tap(*dialog->_OK);
    PassGate();
    EXPECT_EQ(opened, std::vector<std::string>{Addresses{}.apple});
    EXPECT_EQ(Counter(CenterRate::kCounterKey), CenterRate::kAfterAnswer);
    EXPECT_FALSE(dialog);

    Tap(*rate->OK);
    // Still the one address from the dialog: the tap opened a gate, and the page has to wait for
    // it.
    EXPECT_EQ(opened.size(), 1u) << "the character waits for the gate too";
    EXPECT_TRUE(rate);
    PassGate();
    EXPECT_EQ(opened, (std::vector<std::string>{Addresses{}.apple, Addresses{}.apple}));
    EXPECT_EQ(Counter(Rate::kCounterKey), Rate::kAfterAnswer);
    EXPECT_FALSE(rate);
}

// Presses while a gate is up, on either prompt's button, open no second gate; passing the one gate
// opens the page once, and a later press opens a new gate.
TEST_F(RatePromptTest, AppleEditionKeepsOneGateUpWhateverIsPressed) {
    Relaunch(ExportType::ApplePay);
    Settings::SetInt(Rate::kCounterKey, 5);
    Settings::SetInt(CenterRate::kCounterKey, 5);
    Show();
    game->StepSeconds(1.05f);
    // Searches anew on each call, so it can be used before and after the gate goes.
    const auto gates = [] { return FindObjectsOfType<NumLockView>(true).size(); };
    // Within this test the name hides the fixture's Press(), so presses are made by calling
    // OnClick.
    struct Press {
        const char* what;
        bool character;
    };
    for (Press p : {Press{"dialog", false}, Press{"dialog again", false}, Press{"character", true},
                    Press{"dialog once more", false}}) {
        SCOPED_TRACE(p.what);
        // Calls the handler directly, because a real touch on a covered button would be taken by
        // what lies over it. This way the click arrives, and the prompts themselves have to refuse
        // a second gate.
        UIEventListener::Get(p.character ? *rate->OK : *dialog->_OK).OnClick();
        game->StepFrames(1);
        EXPECT_EQ(gates(), 1u);
    }
    PassGate();
    // Four presses were made, but one gate passed means one page opened.
    EXPECT_EQ(opened, std::vector<std::string>{Addresses{}.apple});
    EXPECT_EQ(gates(), 0u);
    Tap(*rate->OK);
    // The refusal must end with the gate; if it stayed in force, the character could no longer be
    // answered.
    EXPECT_EQ(gates(), 1u) << "the next press opens a gate again";
}

}  // namespace
}  // namespace dino::test
