#include <gtest/gtest.h>

#include <algorithm>

#include "CoreFixture.h"
#include "CoreScripts.h"
#include "core/App.h"
#include "core/FadeScene.h"
#include "core/HeadlessFadeDrawer.h"
#include "core/MgrAudio.h"
#include "core/MgrBundle.h"
#include "core/MgrLevel.h"
#include "core/MgrTool.h"
#include "core/UserData.h"
#include "platform/object/Scene.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

namespace dino::test {
namespace {

enum class Fade { Never, Clear, White };

struct Style {
    LoadType type;
    bool viaLoading;
    bool fromBundle;
    Fade fade;
};

// What each style does in each build: a resource build never streams.
const Style kResourceBuild[] = {
    {LoadType::Default, false, false, Fade::Never},
    {LoadType::FadeAsync, false, false, Fade::Clear},
    {LoadType::StreamAsync, false, false, Fade::Never},
    {LoadType::StreamFadeAsync, false, false, Fade::Clear},
    {LoadType::LoadingFadeAsync, true, false, Fade::Clear},
    {LoadType::LoadingStreamFadeAsync, true, false, Fade::Clear},
    {LoadType::LoadingCacheStreamFadeAsync, true, false, Fade::Clear},
    {LoadType::LoadingCacheStreamFadeInAsync, true, false, Fade::White},
};
const Style kBundleBuild[] = {
    {LoadType::Default, false, false, Fade::Never},
    {LoadType::FadeAsync, false, false, Fade::Clear},
    {LoadType::StreamAsync, false, true, Fade::Never},
    {LoadType::StreamFadeAsync, false, true, Fade::Clear},
    {LoadType::LoadingFadeAsync, true, false, Fade::Clear},
    {LoadType::LoadingStreamFadeAsync, true, true, Fade::Clear},
    {LoadType::LoadingCacheStreamFadeAsync, true, true, Fade::Clear},
    {LoadType::LoadingCacheStreamFadeInAsync, true, true, Fade::White},
};

class MgrLevelTest : public CoreTest {
  protected:
    void StartBuild(const std::string& assets) {
        Start(assets);
        level = App::MgrLevel();
        ASSERT_NE(level, nullptr);
        loaded.clear();
        game->scenes().AddSceneLoadedListener([this](Scene& s) { loaded.push_back(s.name()); });
    }
    // The scene is active, its sequence has ended and the loader takes requests again.
    bool Reached(const std::string& scene, float seconds = 10) {
        return StepUntil(
            [&] { return ActiveScene() == scene && !level->loading() && level->runningSequenceCount() == 0; },
            seconds);
    }
    MgrLevel* level = nullptr;
    std::vector<std::string> loaded;
};

// The two levels load each other in every style, in both builds.
TEST_F(MgrLevelTest, EveryStyleInBothBuilds) {
    for (const char* assets : {"Resource", "Bundle"}) {
        const bool bundleBuild = std::string(assets) == "Bundle";
        for (const Style& style : bundleBuild ? kBundleBuild : kResourceBuild) {
            StartBuild(assets);
            PackSceneBundle("levela");
            PackSceneBundle("levelb");
            const std::string what = std::string(assets) + " build, style " + std::to_string(int(style.type));
            for (const char* target : {"levelb", "levela"}) {
                loaded.clear();
                ASSERT_TRUE(level->Load(target, 0.2f, style.type)) << what;
                ASSERT_TRUE(Reached(target)) << what << ": never reached " << target;
                game->StepSeconds(0.5f);  // let the last fade finish
                EXPECT_EQ(SceneObject::Find("Bundled") != nullptr, style.fromBundle) << what << " " << target;
                const bool transit = std::find(loaded.begin(), loaded.end(), "Loading") != loaded.end();
                EXPECT_EQ(transit, style.viaLoading) << what << " " << target;
                SceneObject* overlay = SceneObject::Find("Fade Scene");
                if (style.fade == Fade::Never) {
                    EXPECT_EQ(overlay, nullptr) << what;
                } else {
                    ASSERT_NE(overlay, nullptr) << what;
                    const float alpha = style.fade == Fade::White ? 1.f : 0.f;
                    EXPECT_FLOAT_EQ(FadeScene::Fade()->alpha(), alpha) << what << " " << target;
                    EXPECT_FLOAT_EQ(fade->lastColor().a, alpha) << what << " " << target;
                    EXPECT_EQ(fade->lastFrame(), Time::frameCount()) << "drawn every frame";
                }
                // A style without a fade in leaves the screen to the new scene, which fades in itself.
                if (style.fade == Fade::White) FadeScene::FadeIn();
            }
            EXPECT_EQ(log.Count(LogLevel::Error), 0) << what;
            EXPECT_EQ(log.Count(LogLevel::Warning), 0) << what;
        }
    }
}

TEST_F(MgrLevelTest, TwoLoadsInOneFrameTheFirstWins) {
    StartBuild("Resource");
    int before = 0;
    level->Event_BeforeLoad.Add([&](const std::string& name) {
        EXPECT_EQ(name, "levelb");
        ++before;
    });
    EXPECT_TRUE(level->Load("levelb", 0.2f, LoadType::Default));
    EXPECT_FALSE(level->Load("title", 0, LoadType::Default));
    EXPECT_EQ(before, 1);
    game->StepSeconds(0.15f);
    EXPECT_EQ(ActiveScene(), "levela") << "the delay comes first";
    ASSERT_TRUE(Reached("levelb"));
    EXPECT_EQ(loaded, std::vector<std::string>{"levelb"});
}

// Accepted again only 0.3 s after the new scene has loaded.
TEST_F(MgrLevelTest, RefusesWhileLoadingUntilShortlyAfterTheSceneLoads) {
    StartBuild("Resource");
    ASSERT_TRUE(level->Load("levelb", 0, LoadType::Default));
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "levelb"; }));
    const float loadedAt = Time::time();
    EXPECT_FALSE(level->Load("levela", 0, LoadType::Default));
    ASSERT_TRUE(StepUntil([&] { return !level->loading(); }));
    EXPECT_NEAR(Time::time() - loadedAt, MgrLevel::kReadyDelay, 2.f / 60);
    EXPECT_TRUE(level->Load("levela", 0, LoadType::Default));
}

TEST_F(MgrLevelTest, BackKeyDoesNothingDuringALoad) {
    StartBuild("Resource");
    ASSERT_TRUE(level->Load("levelb", 0.5f, LoadType::FadeAsync));
    game->StepFrames(1);
    EXPECT_EQ(SceneObject::Find("Back"), nullptr) << "the handler goes with the accepted load";
    QuitApp::backHeld = true;
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "levelb"; }));
    EXPECT_EQ(QuitApp::attempts, 0);
    QuitApp::backHeld = false;
}

// Holding the key in a level starts exactly one load: the handler is gone from the next frame on.
TEST_F(MgrLevelTest, HoldingTheBackKeyStartsOneLoad) {
    StartBuild("Resource");
    QuitApp::backHeld = true;
    ASSERT_TRUE(Reached("title"));
    EXPECT_EQ(QuitApp::attempts, 1);
}

// Deallocate releases sounds, bundles and timed calls before it tells Event_PreLoad, then the widgets.
TEST_F(MgrLevelTest, ReleaseOrder) {
    StartBuild("Resource");
    PackTemplateBundle("prop_load");
    SceneObject* runner = SceneObject::Create("Runner");
    runner->AddComponent<QuitApp>();  // any script runs a sequence
    SequenceHandle h =
        runner->GetComponent<QuitApp>()->StartSequence(App::MgrBundle()->IE_LoadBundle("prop_load"));
    ASSERT_TRUE(StepUntil([&] { return !h.isRunning(); }));
    ASSERT_TRUE(App::MgrBundle()->Contains("prop_load"));
    App::MgrAudio()->Play("loop", true, 1, 1);
    App::MgrTool()->RandomMethod(
        *runner, [] {}, 5, 6);
    int widgetsReleased = 0, preLoads = 0;
    MgrLevel::SetWidgetReleaser([&] { ++widgetsReleased; });
    level->Event_PreLoad.Add([&](const std::string& name) {
        ++preLoads;
        EXPECT_EQ(name, "levelb");
        EXPECT_TRUE(App::MgrAudio()->levelAudios().empty());
        EXPECT_FALSE(App::MgrBundle()->Contains("prop_load"));
        EXPECT_TRUE(App::MgrTool()->pool().empty());
        EXPECT_EQ(widgetsReleased, 0);
    });
    ASSERT_TRUE(level->Load("levelb", 0, LoadType::Default));
    ASSERT_TRUE(Reached("levelb"));
    EXPECT_EQ(preLoads, 1);
    EXPECT_EQ(widgetsReleased, 1);
}

// The default widget release takes the UI toolkit's widgets of the active scene, inactive ones too,
// and leaves the persistent root's and every other component.
TEST_F(MgrLevelTest, ReleaseDestroysTheActiveScenesWidgetsOnly) {
    StartBuild("Resource");
    auto widgets = [](SceneObject& o) {
        o.AddComponent<UISprite>();
        o.AddComponent<UITexture>();
        o.AddComponent<UIEventListener>();
        o.AddComponent<CoreProbe>();
    };
    SceneObject* shown = SceneObject::Create("Widgets");
    SceneObject* hidden = SceneObject::Create("Hidden", shown);
    SceneObject* kept = SceneObject::Create("Kept");
    DontDestroyOnLoad(*kept);
    for (SceneObject* o : {shown, hidden, kept}) widgets(*o);
    hidden->SetActive(false);
    level->Deallocate();
    for (SceneObject* o : {shown, hidden}) {
        EXPECT_EQ(o->GetComponent<UISprite>(), nullptr) << o->name();
        EXPECT_EQ(o->GetComponent<UITexture>(), nullptr) << o->name();
        EXPECT_EQ(o->GetComponent<UIEventListener>(), nullptr) << o->name();
        EXPECT_NE(o->GetComponent<CoreProbe>(), nullptr) << o->name();
    }
    EXPECT_NE(kept->GetComponent<UISprite>(), nullptr);
    EXPECT_NE(kept->GetComponent<UITexture>(), nullptr);
    EXPECT_NE(kept->GetComponent<UIEventListener>(), nullptr);
}

TEST_F(MgrLevelTest, SceneLoadClearsTheBundleDownloadCache) {
    StartBuild("Resource");
    auto cache = UserData::BundleCache();
    ASSERT_TRUE(cache);
    ASSERT_EQ(cache->Store("file:///somewhere/old.dinobnd", 0, "bytes"), "");
    ASSERT_TRUE(level->Load("levelb", 0, LoadType::Default));
    ASSERT_TRUE(Reached("levelb"));
    EXPECT_FALSE(cache->Has("file:///somewhere/old.dinobnd", 0));
}

// A missing scene bundle stops the sequence where it is (white after its fade out), says so once,
// and leaves the loader ready for the next request.
TEST_F(MgrLevelTest, MissingSceneBundleStopsWhereItIs) {
    StartBuild("Bundle");
    ASSERT_TRUE(level->Load("levelb", 0, LoadType::StreamFadeAsync));
    ASSERT_TRUE(StepUntil([&] { return !level->loading(); }, 5));
    game->StepSeconds(1);
    EXPECT_EQ(ActiveScene(), "levela");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "levelb.dinobnd"), 1);
    EXPECT_FLOAT_EQ(FadeScene::Fade()->alpha(), 1);
    EXPECT_TRUE(level->Load("levelb", 0, LoadType::FadeAsync));
    ASSERT_TRUE(Reached("levelb"));
}

TEST_F(MgrLevelTest, UnknownStyleOrSceneLeavesTheLoaderFree) {
    StartBuild("Resource");
    EXPECT_FALSE(level->Load("levelb", 0, static_cast<LoadType>(8)));
    EXPECT_FALSE(level->loading());
    EXPECT_NE(SceneObject::Find("Back"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "not a load style"), 1);

    for (LoadType type : {LoadType::Default, LoadType::FadeAsync, LoadType::LoadingFadeAsync}) {
        ASSERT_TRUE(level->Load("no_such_scene", 0, type));
        ASSERT_TRUE(StepUntil([&] { return !level->loading(); }, 5)) << int(type);
        EXPECT_NE(ActiveScene(), "no_such_scene");
    }
    EXPECT_TRUE(level->Load("levelb", 0, LoadType::Default));
    ASSERT_TRUE(Reached("levelb"));
}

}  // namespace
}  // namespace dino::test
