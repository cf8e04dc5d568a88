#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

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
#include "platform/assets/StreamingAssets.h"
#include "platform/bundle/ZipArchive.h"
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

// How a scene bundle in the streaming folder is damaged.
enum class Damage { Missing, Truncated, BrokenScene };

// The styles that read a level's scene from its bundle in a bundle build.
const LoadType kStreamingStyles[] = {LoadType::StreamAsync, LoadType::StreamFadeAsync,
                                     LoadType::LoadingStreamFadeAsync, LoadType::LoadingCacheStreamFadeAsync,
                                     LoadType::LoadingCacheStreamFadeInAsync};

class MgrLevelFailureTest : public MgrLevelTest {
  protected:
    void StartFailing(const std::string& assets) {
        StartBuild(assets);
        logged = log.All().size();
    }
    // Errors containing `text` since StartFailing.
    int Errors(const std::string& text) const {
        const auto all = log.All();
        return int(std::count_if(all.begin() + std::ptrdiff_t(logged), all.end(), [&](const LogEntry& e) {
            return e.level == LogLevel::Error && e.message.find(text) != std::string::npos;
        }));
    }
    size_t logged = 0;
    std::filesystem::path BundleFile(const std::string& scene) const {
        return streaming.path() / (scene + StreamingAssets::kBundleSuffix);
    }
    // Packs the fixture scene's bundle, then damages it.
    void DamageBundle(const std::string& scene, Damage damage) {
        if (damage == Damage::Missing) return;
        PackSceneBundle(scene);
        std::ifstream in(BundleFile(scene), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        in.close();
        if (damage == Damage::Truncated) {
            bytes.resize(bytes.size() / 2);
        } else {
            // A sound archive and manifest around a scene that does not read.
            ZipArchive::Files files;
            std::string error;
            ASSERT_TRUE(ZipArchive::Read(bytes, files, error)) << error;
            std::vector<ZipArchive::Entry> entries;
            for (auto& [name, data] : files) {
                std::string text(data.begin(), data.end());
                if (name.ends_with(".scene.json")) text = R"({ "objects": [ { "mass": 1e400 } ] })";
                entries.push_back({name, {text.begin(), text.end()}});
            }
            bytes.clear();
            ASSERT_TRUE(ZipArchive::Build(entries, bytes, error)) << error;
        }
        std::ofstream(BundleFile(scene), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The screen is clear and the scene's back key works: holding it asks for the title once.
    void ExpectUsable(const std::string& what) {
        game->StepSeconds(0.5f);
        if (SceneObject::Find("Fade Scene")) EXPECT_FLOAT_EQ(FadeScene::Fade()->alpha(), 0) << what;
        ASSERT_NE(SceneObject::Find("Back"), nullptr) << what << ": the back-key handler is there again";
        QuitApp::attempts = 0;
        QuitApp::backHeld = true;
        EXPECT_TRUE(Reached("title")) << what << ": the back key leads on";
        QuitApp::backHeld = false;
        EXPECT_EQ(QuitApp::attempts, 1) << what;
    }
};

// A level whose bundle is damaged in any way says so and takes the child back to the scene the load
// started from, in every style that streams, with its back key working.
TEST_F(MgrLevelFailureTest, DamagedLevelBundleGoesBackToThePreviousScene) {
    const std::pair<Damage, const char*> damages[] = {{Damage::Missing, "levelb.dinobnd"},
                                                      {Damage::Truncated, "not a readable zip archive"},
                                                      {Damage::BrokenScene, "levelb.scene.json: line 1"}};
    for (const auto& [damage, says] : damages) {
        for (LoadType type : kStreamingStyles) {
            const std::string what =
                "damage " + std::to_string(int(damage)) + ", style " + std::to_string(int(type));
            StartFailing("Bundle");
            DamageBundle("levelb", damage);
            ASSERT_TRUE(level->Load("levelb", 0, type)) << what;
            ASSERT_TRUE(Reached("levela")) << what << ": stuck on " << ActiveScene();
            EXPECT_EQ(level->levelName(), "levela") << what;
            EXPECT_NE(SceneObject::Find("MarkerA"), nullptr) << what;
            EXPECT_EQ(Errors("levelb"), 1) << what;
            EXPECT_EQ(Errors(says), 1) << what;
            ExpectUsable(what);
        }
    }
}

// The title's own bundle damaged: its packaged scene is shown instead. If that cannot be read either,
// the child goes back to where the load started.
TEST_F(MgrLevelFailureTest, DamagedTitleBundleFallsBackToThePackagedTitle) {
    const std::pair<Damage, bool> cases[] = {
        {Damage::Truncated, false}, {Damage::BrokenScene, false}, {Damage::Truncated, true}};
    for (const auto& [damage, packagedBroken] : cases) {
        const std::string what =
            std::string(packagedBroken ? "packaged title broken too" : "packaged title sound") + ", damage " +
            std::to_string(int(damage));
        StartFailing("Bundle");
        DamageBundle("title", damage);
        if (packagedBroken)
            game->scenes().AddScene("title", scratch.Write("title.scene.json", R"({ "objects": 3 })"));
        ASSERT_TRUE(level->Load("title", 0, LoadType::StreamAsync)) << what;
        const std::string landing = packagedBroken ? "levela" : "title";
        ASSERT_TRUE(Reached(landing)) << what << ": stuck on " << ActiveScene();
        EXPECT_EQ(SceneObject::Find("TitleMarker") != nullptr, !packagedBroken) << what;
        EXPECT_EQ(SceneObject::Find("Bundled"), nullptr) << what;
        EXPECT_EQ(Errors("title.dinobnd"), 1) << what;
        EXPECT_TRUE(level->Load("levelb", 0, LoadType::Default)) << what << ": the loader takes requests";
        ASSERT_TRUE(Reached("levelb")) << what;
    }
}

// Nothing to go back to: the error says so and the loader takes requests again.
TEST_F(MgrLevelFailureTest, NoWayBackLeavesTheLoaderFree) {
    StartFailing("Resource");
    const char* broken = R"({ "objects": 3 })";
    game->scenes().AddScene("levelb", scratch.Write("levelb.scene.json", broken));
    game->scenes().AddScene("levela", scratch.Write("levela.scene.json", broken));
    game->scenes().AddScene("title", scratch.Write("title.scene.json", broken));
    ASSERT_TRUE(level->Load("levelb", 0, LoadType::LoadingFadeAsync));
    ASSERT_TRUE(StepUntil([&] { return !level->loading(); }, 10));
    EXPECT_EQ(Errors("no scene to go back to"), 1);
    EXPECT_EQ(level->runningSequenceCount(), 0);
}

TEST_F(MgrLevelFailureTest, WayBackPrefersThePreviousSceneThenTheTitle) {
    StartFailing("Resource");
    struct Case {
        const char* failed;
        const char* from;
        std::vector<std::string> ways;
    };
    const Case cases[] = {
        {"levelb", "levela", {"levela", "title"}},
        {"levelb", "levelb", {"title"}},
        {"levelb", "Loading", {"title"}},
        {"levelb", "", {"title"}},
        {"levelb", "not_in_build", {"title"}},
        {"title", "levela", {"title", "levela"}},
        {"title", "title", {"title"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MgrLevel::WayBack(c.failed, c.from), c.ways) << c.failed << " from " << c.from;
}

// The loader stays busy on the transit scene: no second load can start while one is under way.
TEST_F(MgrLevelTest, BusyThroughTheTransitScene) {
    StartBuild("Resource");
    ASSERT_TRUE(level->Load("levelb", 0, LoadType::LoadingFadeAsync));
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Loading"; }));
    game->StepSeconds(MgrLevel::kReadyDelay + 0.2f);
    ASSERT_EQ(ActiveScene(), "Loading");
    EXPECT_FALSE(level->Load("levela", 0, LoadType::Default));
    ASSERT_TRUE(Reached("levelb"));
}

// A read scene whose switch is overtaken by another one (a jump from outside the loader) never
// switches in: the loader says so, leaves the child where the jump went and takes requests again.
TEST_F(MgrLevelTest, OvertakenActivationLeavesTheLoaderFree) {
    StartBuild("Bundle");
    PackSceneBundle("levelb");
    ASSERT_TRUE(level->Load("levelb", 0, LoadType::LoadingCacheStreamFadeAsync));
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Loading" && FadeScene::Fade()->direction() < 0; }));
    // The level is read and held while the screen turns white again.
    ASSERT_TRUE(StepUntil([&] { return FadeScene::Fade()->direction() > 0; }));
    ASSERT_TRUE(game->scenes().LoadScene("title"));
    ASSERT_TRUE(StepUntil([&] { return !level->loading(); }, 5)) << "the loader is busy for good";
    EXPECT_EQ(ActiveScene(), "title");
    EXPECT_EQ(log.Count(LogLevel::Error, "\"levelb\" was read but not switched to"), 1);
    EXPECT_TRUE(level->Load("levelb", 0, LoadType::Default));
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
