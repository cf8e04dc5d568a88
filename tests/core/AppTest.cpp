/*
 * Checks how the App root comes into being and what it sets up. The first accessor call builds the
 * root from its template, or uses one that a scene brought along, and later calls return the same
 * managers. Edition, platform and data folder take effect while the root is made, so the tests set
 * them between Start and the first accessor. Tests that loop call Start for each round to get a
 * fresh game.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrBundle.h"
#include "core/MgrLevel.h"
#include "core/MgrPrefab.h"
#include "core/MgrResource.h"
#include "core/MgrTool.h"
#include "platform/assets/Resources.h"
#include "platform/device/Device.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/Settings.h"

namespace dino::test {
namespace {

using AppTest = CoreTest;

std::vector<std::string> ChildNames(const SceneObject& o) {
    std::vector<std::string> names;
    for (auto& c : o.children()) names.push_back(c->name());
    return names;
}

// The first accessor call from a scene without a root builds the whole core from the template.
TEST_F(AppTest, AccessorCreatesTheRootAndEveryManagerInOrder) {
    ASSERT_EQ(SceneObject::Find("App"), nullptr);
    MgrAudio* audio = App::MgrAudio();
    ASSERT_NE(audio, nullptr);
    SceneObject* root = SceneObject::Find("App");
    ASSERT_NE(root, nullptr);
    // Living in the persistent scene is what carries the root and its managers through the scene
    // change further down.
    EXPECT_EQ(root->scene(), &World::current->persistentScene());
    EXPECT_EQ(ChildNames(*root),
              (std::vector<std::string>{"Gestures(Clone)", "MgrTool", "MgrResource", "MgrBundle", "MgrAudio",
                                        "MgrPrefab", "MgrLevel", "AnalyticScenes", "PlayTimer"}))
        << "the one gesture recognizer, then the managers in order, then the scenes' analytics hook and the "
           "parents' play-time reminder";
    EXPECT_EQ(&audio->gameObject(), root->FindChild("MgrAudio"));
    EXPECT_EQ(App::MgrConfig(), root->GetComponent<App>());
    EXPECT_EQ(App::MgrTool(), root->FindChild("MgrTool")->GetComponent<MgrTool>());
    EXPECT_EQ(App::MgrLevel(), root->FindChild("MgrLevel")->GetComponent<MgrLevel>());
    // The managers survive a scene change with the root, and no second root appears.
    game->scenes().LoadScene("levelb");
    game->StepFrames(2);
    EXPECT_EQ(App::MgrAudio(), audio);
    int roots = 0;
    // Adds one for each root object with an App on it, whatever its name, so a second root called
    // something else would be counted too.
    World::current->ForEachRoot([&](SceneObject& o) { roots += o.GetComponent<App>() != nullptr; });
    EXPECT_EQ(roots, 1);
}

// A scene may bring the root itself (with a manager already on it); a later scene's second root is
// removed and the registered managers stay.
TEST_F(AppTest, SceneRootIsUsedAndASecondRootIsRemoved) {
    // The 7 marks this root as the scene's own and not one built from the template. Its MgrTool
    // sits on the root itself, where the template's way would be a child of that name.
    ASSERT_TRUE(game->LoadSceneText(R"({ "objects": [ { "name": "Root",
        "components": [ { "type": "App", "_AppID": 7 }, { "type": "MgrTool" } ] } ] })"));
    App* app = App::MgrConfig();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->_AppID, 7);
    EXPECT_EQ(&App::MgrTool()->gameObject(), &app->gameObject())
        << "the manager on the root is found, not made";
    EXPECT_EQ(app->gameObject().FindChild("MgrTool"), nullptr);
    // Asked for before the second scene loads, so that the comparison below shows the manager was
    // kept and not made anew.
    MgrLevel* level = App::MgrLevel();

    ASSERT_TRUE(game->LoadSceneText(
        R"({ "objects": [ { "name": "Second", "components": [ { "type": "App" } ] } ] })", "second"));
    // The second root is gone only after a step, not as soon as the scene text is loaded.
    game->StepFrames(1);
    EXPECT_EQ(SceneObject::Find("Second"), nullptr);
    EXPECT_EQ(App::MgrConfig(), app);
    EXPECT_EQ(App::MgrLevel(), level);
    EXPECT_EQ(log.Count(LogLevel::Warning, "second App root"), 1);
}

// "FirstRun" is decided by the key's presence in the settings, which persist between launches.
TEST_F(AppTest, FirstRunOnlyOnTheFirstLaunchOfADataFolder) {
    // Declared outside the loop so that all three launches share one folder; a folder for each
    // would make every launch the first.
    TempFolder data;
    for (bool expected : {true, false, false}) {
        Start("Resource", data.path());
        ASSERT_NE(App::MgrConfig(), nullptr);
        EXPECT_EQ(App::FirstRun, expected);
        EXPECT_TRUE(Settings::HasKey("FirstRun"));
        // The stored text is the same after each launch, the first included, so it cannot tell
        // them apart; only the key being there does.
        EXPECT_EQ(Settings::GetString("FirstRun"), "false");
    }
}

// Only the HuaWei free edition asks its host activity for an update check.
TEST_F(AppTest, HostCallOnlyForHuaWeiFree) {
    const std::pair<const char*, bool> cases[] = {
        {"GoogleFree", false}, {"GooglePaid", false}, {"AmazonFree", false}, {"AmazonPaid", false},
        {"HuaWeiFree", true},  {"HuaWeiPaid", false}, {"ApplePay", false}};
    for (auto [edition, calls] : cases) {
        Start();
        // Given while no root exists yet, the edition is held until the accessor below builds one,
        // which is when the host is called.
        ASSERT_TRUE(App::ApplyOverrides({"--edition", edition}));
        ASSERT_NE(App::MgrConfig(), nullptr);
        EXPECT_EQ(Device::hostCalls(),
                  calls ? std::vector<std::string>{"HWCheckUpdate"} : std::vector<std::string>{})
            << edition;
    }
}

TEST_F(AppTest, FrameRateFixedOnPhonesOnly) {
    const std::pair<Platform, int> cases[] = {
        {Platform::Android, 60}, {Platform::IOS, 60}, {Platform::Desktop, -1}};
    for (auto [platform, fps] : cases) {
        Start();
        // Must come before the accessor, because the frame rate is chosen while the root is being
        // made.
        Device::OverridePlatform(platform);
        ASSERT_NE(App::MgrConfig(), nullptr);
        EXPECT_EQ(Device::targetFrameRate(), fps) << PlatformName(platform);
    }
}

TEST_F(AppTest, CommandLineOverridesTheTemplate) {
    App* app = App::MgrConfig();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->_ExportType, ExportType::GoogleFree);
    EXPECT_EQ(app->_AssetType, AssetType::Resource);

    // Here the root already exists and is changed in place. The arguments cover a value after a
    // space, a value after "=", an edition in lower case, and an option that is not App's and must
    // not make the call fail.
    EXPECT_TRUE(App::ApplyOverrides({"--frames", "3", "--edition=amazonpaid", "--asset-source", "Bundle"}));
    EXPECT_EQ(app->_ExportType, ExportType::AmazonPaid);
    EXPECT_EQ(app->_AssetType, AssetType::Bundle);

    struct Bad {
        std::vector<std::string> args;
        const char* warning;
    };
    const Bad bad[] = {{{"--edition", "Steam"}, "--edition"},
                       {{"--asset-source", "Cloud"}, "--asset-source"},
                       {{"--edition"}, "a value is missing"}};
    for (auto& b : bad) {
        // The first and third cases both concern --edition, so only the growth of the count is
        // compared, not its total.
        int before = log.Count(LogLevel::Warning, b.warning);
        EXPECT_FALSE(App::ApplyOverrides(b.args));
        EXPECT_EQ(log.Count(LogLevel::Warning, b.warning), before + 1);
    }
}

TEST_F(AppTest, HostDebugLineByMethodName) {
    App* app = App::MgrConfig();
    ASSERT_NE(app, nullptr);
    // The host reaches the method by its name alone; the 1 returned says that exactly one
    // component answered.
    EXPECT_EQ(SendMessage(app->gameObject(), "HWDebug",
                          MethodArg{.kind = MethodArg::Kind::String, .s = "update ok"}),
              1);
    EXPECT_EQ(log.Count(LogLevel::Info, std::string(App::kDebugPrefix) + "update ok"), 1);
    // The log calls take numbers, literals and strings alike, and each must come out at its own
    // level.
    App::Log(42);
    App::LogWarning("careful");
    App::LogError(std::string("broken"));
    EXPECT_EQ(log.Count(LogLevel::Info, "42"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "careful"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "broken"), 1);
}

TEST_F(AppTest, MissingTemplateLeavesAccessorsEmptyAndSaysSoOnce) {
    std::filesystem::remove(resources.path() / "App.prefab.json");
    // Without this a template loaded earlier could still be served from the cache, although its
    // file is gone.
    Resources::ClearCache();
    EXPECT_EQ(App::MgrConfig(), nullptr);
    EXPECT_EQ(App::MgrTool(), nullptr);
    EXPECT_FALSE(App::CheckPreExist());
    // Three calls have failed by now, yet the error may appear once only.
    EXPECT_EQ(log.Count(LogLevel::Error, "\"App\" cannot be loaded"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace dino::test
