/*
 * Checks loading assets from the resources folder and from bundles, mainly who holds a bundle when
 * and what happens when something is missing or broken. Loads are sequences run by a script in the
 * scene: Run steps the game until one ends, while Count supplies a handler that records
 * deliveries. Tests then look at the handler's count, at whether the manager still holds the
 * bundle, at whether the asset was released and at the logged errors.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "core/App.h"
#include "core/MgrBundle.h"
#include "core/MgrLevel.h"
#include "core/MgrResource.h"
#include "core/UserData.h"
#include "platform/assets/Resources.h"
#include "platform/assets/StreamingAssets.h"
#include "platform/assets/TextAsset.h"
#include "platform/device/Device.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Template.h"

namespace dino::test {
namespace {

// Sequences need a script to run on; this one has no behaviour of its own to disturb a test.
class Runner : public Script {};

class MgrBundleTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Packing reads the template from the resources folder, which the base SetUp has just
        // filled.
        PackTemplateBundle("prop_load");
        bundles = App::MgrBundle();
        runner = SceneObject::Create("Runner")->AddComponent<Runner>();
    }
    // Runs a load to its end; returns how often the handler was called.
    int Run(Co sequence) {
        SequenceHandle h = runner->StartSequence(std::move(sequence));
        EXPECT_TRUE(StepUntil([&] { return !h.isRunning(); }, 5));
        return calls;
    }
    // The handler also keeps the asset, so a test can ask after the load whether it has been
    // released.
    MgrBundle::InitHandler Count() {
        return [this](std::shared_ptr<Asset> a) {
            ++calls;
            last = std::move(a);
        };
    }
    MgrBundle* bundles = nullptr;
    Runner* runner = nullptr;
    int calls = 0;
    std::shared_ptr<Asset> last;
};

TEST(MgrResourcePaths, FolderPrefixByRoot) {
    const std::pair<ResourceRoot, const char*> cases[] = {{ResourceRoot::Root, "x"},
                                                          {ResourceRoot::JsonRoot, "Jsons/x"},
                                                          {ResourceRoot::PrefabRoot, "Prefabs/x"},
                                                          {ResourceRoot::AnimationRoot, "Animations/x"},
                                                          {ResourceRoot::TextureRoot, "Textures/x"},
                                                          {ResourceRoot::AudioRoot, "Audios/x"}};
    for (auto [root, path] : cases) EXPECT_EQ(MgrResource::PathOf("x", root), path);
    // The roots above have their folders; a value outside them gives no path at all instead of
    // falling back to the plain name.
    EXPECT_EQ(MgrResource::PathOf("x", static_cast<ResourceRoot>(6)), std::nullopt);
}

TEST_F(MgrBundleTest, ResourcesByFolderQuietWhenMissingLoudWhenBroken) {
    MgrResource* res = App::MgrResource();
    EXPECT_NE(res->Load<TextAsset>("config", ResourceRoot::JsonRoot), nullptr);
    // The same file as the line above, reached with its folder spelled out. Without folder or
    // matching root, the next lookup finds nothing.
    EXPECT_NE(res->Load<TextAsset>("Jsons/config", ResourceRoot::Root), nullptr);
    EXPECT_EQ(res->Load<TextAsset>("config", ResourceRoot::Root), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Template>(res->Load("prop_load", ResourceRoot::PrefabRoot)), nullptr);
    EXPECT_EQ(res->Load("prop_load", static_cast<ResourceRoot>(9)), nullptr);
    // The null results above came from missing assets or an unknown root and must not have logged
    // anything.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);

    // Here the file exists but cannot be parsed, so the null result comes with one error naming
    // the file.
    resources.Write("Prefabs/broken.prefab.json", "{ not json");
    EXPECT_EQ(res->Load<Template>("broken", ResourceRoot::PrefabRoot), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "broken.prefab.json"), 1);
}

// The four plain forms deliver the asset once and, with autoUnload, leave the bundle unloaded.
TEST_F(MgrBundleTest, EveryFormDeliversOnceAndAutoUnloads) {
    using Form = Co (MgrBundle::*)(std::string, std::string, MgrBundle::InitHandler, bool);
    // The Form type also selects the untyped overloads, since some of these names have typed
    // templates as well.
    const std::pair<const char*, Form> forms[] = {{"plain", &MgrBundle::IE_LoadAsset},
                                                  {"cache", &MgrBundle::IE_LoadCacheAsset},
                                                  {"async", &MgrBundle::IE_LoadAssetAsync},
                                                  {"cache async", &MgrBundle::IE_LoadCacheAssetAsync}};
    for (auto [name, form] : forms) {
        // Cleared for each form, so that a delivery by the previous one cannot pass for this
        // one's.
        calls = 0;
        last.reset();
        EXPECT_EQ(Run((bundles->*form)("prop_load", "prop_load", Count(), true)), 1) << name;
        ASSERT_NE(last, nullptr) << name;
        EXPECT_NE(std::dynamic_pointer_cast<Template>(last), nullptr) << name;
        EXPECT_FALSE(last->released()) << name << ": the delivered template stays alive";
        EXPECT_FALSE(bundles->Contains("prop_load")) << name;
    }
    // Entries are found by address and version, here the bundle's URL and version 0.
    auto cache = UserData::BundleCache();
    ASSERT_TRUE(cache);
    EXPECT_TRUE(cache->Has(bundles->BundleURL("prop_load"), 0)) << "the cache forms store their copy";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(MgrBundleTest, HeldBundleDeliversAtOnceAndUnloadWithForceReleases) {
    Run(bundles->IE_LoadBundle("prop_load"));
    ASSERT_TRUE(bundles->Contains("prop_load"));
    std::shared_ptr<Template> t;
    // No frame is stepped between starting the sequence and the check, so the delivery has to
    // happen inside StartSequence. That works because the bundle was loaded above.
    runner->StartSequence(bundles->IE_LoadAsset<Template>(
        "prop_load", "prop_load", [&](std::shared_ptr<Template> x) { t = x; }, false));
    ASSERT_NE(t, nullptr) << "a held bundle delivers in the same frame";
    EXPECT_TRUE(bundles->Contains("prop_load"));

    bundles->Unload("not_held", true);  // nothing
    // The forced unload releases the asset even though the test still holds a pointer to it: the
    // pointer stays valid, its content is gone.
    bundles->Unload("prop_load", true);
    EXPECT_FALSE(bundles->Contains("prop_load"));
    EXPECT_TRUE(t->released());
}

TEST_F(MgrBundleTest, TypedFormsAcceptOnlyTheirType) {
    int texts = 0, templates = 0;
    Run(bundles->IE_LoadAsset<TextAsset>(
        "prop_load", "prop_load", [&](std::shared_ptr<TextAsset>) { ++texts; }, true));
    Run(bundles->IE_LoadAssetAsync<Template>(
        "prop_load", "prop_load", [&](std::shared_ptr<Template>) { ++templates; }, true));
    // The bundle holds a template, so the text handler is not called. Automatic unloading must
    // happen all the same, or the bundle would stay held.
    EXPECT_EQ(texts, 0);
    EXPECT_EQ(templates, 1);
    EXPECT_FALSE(bundles->Contains("prop_load"));
}

TEST_F(MgrBundleTest, MissingBundleLogsOneErrorAndNeverCallsTheHandler) {
    EXPECT_EQ(Run(bundles->IE_LoadAsset("no_such_bundle", "x", Count(), true)), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "no_such_bundle.dinobnd"), 1);
    EXPECT_FALSE(bundles->Contains("no_such_bundle"));

    // This file exists but is no archive, so loading fails at reading instead of at finding. The
    // call count is still 0 from the first load.
    streaming.Write("garbled.dinobnd", "this is not a zip archive");
    EXPECT_EQ(Run(bundles->IE_LoadCacheAsset("garbled", "x", Count(), true)), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "garbled"), 1);
    EXPECT_FALSE(bundles->Contains("garbled"));
}

// The bundle opens and the asset in it is not found. Unloading must not depend on a delivery, or a
// failed load would leave the bundle held.
TEST_F(MgrBundleTest, MissingAssetStillUnloadsTheBundle) {
    EXPECT_EQ(Run(bundles->IE_LoadAsset("prop_load", "no_such_asset", Count(), true)), 0);
    EXPECT_FALSE(bundles->Contains("prop_load"));
    EXPECT_EQ(log.Count(LogLevel::Error, "no_such_asset"), 1);
}

// Two loads waiting on one bundle: the first to finish adds it, the second finds it held.
TEST_F(MgrBundleTest, ParallelLoadsShareOneBundle) {
    // Both pass false for automatic unloading, so the bundle is still held for the checks after
    // both have ended.
    SequenceHandle a = runner->StartSequence(bundles->IE_LoadAsset("prop_load", "prop_load", Count(), false));
    SequenceHandle b = runner->StartSequence(bundles->IE_LoadAsset("prop_load", "prop_load", Count(), false));
    ASSERT_TRUE(StepUntil([&] { return !a.isRunning() && !b.isRunning(); }, 5));
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(bundles->Contains("prop_load"));
    bundles->Clear(true);
    EXPECT_FALSE(bundles->Contains("prop_load"));
    EXPECT_TRUE(last->released());
}

TEST_F(MgrBundleTest, AbandonedLoadLeavesNothingBehind) {
    SequenceHandle h = runner->StartSequence(bundles->IE_LoadAsset("prop_load", "prop_load", Count(), false));
    DestroyImmediate(&runner->gameObject());  // its sequences end with it, the request is let go
    // Time for a request that was still alive to finish, and so to call the handler or add the
    // bundle.
    game->StepFrames(5);
    EXPECT_FALSE(h.isRunning());
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(bundles->Contains("prop_load"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(MgrBundleTest, AndroidAddressesHaveNoFileScheme) {
    const std::string folder = StreamingAssets::path().string() + "/";
    EXPECT_EQ(bundles->BundleURL("egg_load"), "file://" + folder + "egg_load.dinobnd");
    EXPECT_EQ(App::MgrLevel()->LevelURL("forest"), "file://" + folder + "forest.dinobnd");

    // Start replaces the game, so the manager pointers taken in SetUp belong to the old one; the
    // checks below fetch both managers anew. The platform is overridden after Start, on the new
    // game.
    Start();
    Device::OverridePlatform(Platform::Android);
    EXPECT_EQ(App::MgrBundle()->BundleURL("egg_load"), folder + "egg_load.dinobnd");
    EXPECT_EQ(App::MgrLevel()->LevelURL("forest"), folder + "forest.dinobnd");
}

}  // namespace
}  // namespace dino::test
