/*
 * Tests a bundle packed from the "egg" template: what it contains, how assets are looked up, and
 * what unloading does to them. Each test packs and opens its own bundle, then loads by path or
 * short name, at once or on a later frame. The bundle caches what it decodes, so repeated loads
 * share one object, separate from the copy Resources keeps. Unload(false) leaves loaded assets
 * usable, while Unload(true) releases them.
 */
#include <algorithm>

#include "BundleFixture.h"
#include "platform/assets/AssetRequest.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/DataFile.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Template.h"

using namespace dino;
using namespace dino::test;

namespace {
class AssetBundleTest : public BundleFixture {};

// Lets the content test compare names without depending on the order in which the bundle lists
// them; the expected list must be written in sorted order.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}
}  // namespace

TEST_F(AssetBundleTest, HoldsTheMainTemplateAndEverythingItNeedsAndNothingElse) {
    auto b = Open(Pack(TemplateOptions()));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->name(), "egg");
    EXPECT_EQ(b->kind(), BundleKind::Template);
    EXPECT_EQ(Sorted(b->AllAssetNames()),
              (std::vector<std::string>{"Jsons/config", "Prefabs/egg", "Prefabs/nested", "Textures/big"}));
    EXPECT_FALSE(b->Contains("Textures/unused"));
    EXPECT_TRUE(b->Contains("egg")) << "short names count";
    EXPECT_TRUE(b->Contains("Prefabs/nested"));
}

TEST_F(AssetBundleTest, LoadsAssetsAtOnceFromTheBundleAlone) {
    auto b = Open(Pack(TemplateOptions()));
    ASSERT_TRUE(b);
    // With the resources out of reach, a reference that fell back to them would fail to load.
    HideResources();
    auto egg = b->LoadAsset<Template>("egg");
    ASSERT_TRUE(egg);
    EXPECT_EQ(egg->path(), "Prefabs/egg");
    EXPECT_EQ(b->LoadAsset<Template>("Prefabs/egg"), egg) << "by path or by name, one shared asset";
    EXPECT_EQ(b->LoadAsset("egg"), egg) << "untyped, the main asset first";

    auto* holder = egg->root().GetComponent<Holder>();
    ASSERT_TRUE(holder);
    auto blob = b->LoadAsset<Blob>("Textures/big");
    EXPECT_EQ(holder->_Blob, blob) << "the template's blob is the bundle's own";
    ASSERT_TRUE(holder->_Nested);
    // The nested template must point to the same blob object, not to a second decoded copy.
    EXPECT_EQ(holder->_Nested->root().GetComponent<Holder>()->_Blob, blob);
    EXPECT_EQ(holder->_Text->text(), R"({"speed": 2})");
    // Backs up the hiding above: a fallback to the resources would have left an entry in their
    // cache.
    EXPECT_EQ(Resources::cachedCount(), 0u) << "nothing came from the resources";

    SceneObject* copy = Instantiate(*egg);
    EXPECT_EQ(copy->name(), "egg(Clone)");
    EXPECT_EQ(copy->GetComponent<Holder>()->_Blob, blob);
    EXPECT_TRUE(copy->FindChild("shell"));
}

TEST_F(AssetBundleTest, HoldsTheSameContentAsTheResources) {
    auto b = Open(Pack(TemplateOptions()));
    ASSERT_TRUE(b);
    auto fromBundle = b->LoadAsset<Template>("egg");
    auto fromResources = Resources::Load<Template>("Prefabs/egg");
    ASSERT_TRUE(fromBundle && fromResources);
    // The trees are compared in written form, as the two templates are separate objects whose
    // pointers differ.
    EXPECT_EQ(DataFile::WriteTree(fromBundle->root()), DataFile::WriteTree(fromResources->root()));
    EXPECT_EQ(b->LoadAsset<Blob>("big")->bytes, Resources::Load<Blob>("Textures/big")->bytes);
    EXPECT_NE(b->LoadAsset<Blob>("big"), Resources::Load<Blob>("Textures/big")) << "two sources, two objects";
}

TEST_F(AssetBundleTest, MissingOrWronglyTypedAssetIsOneWarningNamingBundleAndAsset) {
    auto b = Open(Pack(TemplateOptions()));
    ASSERT_TRUE(b);
    struct Case {
        const char* name;
        const char* type;
    };
    // One name that does not exist, asked for without a type, and two that do exist but are of
    // another type: a blob asked for as a template and a text asked for as a blob.
    for (const Case& c : {Case{"nothing", ""}, Case{"Textures/big", Template::kAssetType},
                          Case{"config", Blob::kAssetType}}) {
        // New for each case, so the count of one warning is not mixed with the case before.
        LogCapture log;
        EXPECT_FALSE(b->LoadAsset(c.name, c.type)) << c.name;
        ASSERT_EQ(log.warnings.size(), 1u) << c.name;
        EXPECT_NE(log.warnings[0].find("egg.dinobnd"), std::string::npos) << log.warnings[0];
        EXPECT_NE(log.warnings[0].find(c.name), std::string::npos) << log.warnings[0];
    }
}

TEST_F(AssetBundleTest, LoadsAssetsAsynchronouslyOnALaterFrame) {
    auto b = Open(Pack(TemplateOptions()));
    ASSERT_TRUE(b);
    auto request = b->LoadAssetAsync<Template>("egg");
    auto missing = b->LoadAssetAsync("nothing");
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(b->cachedCount(), 0u) << "nothing is decoded in the frame of the request";
    // One frame is enough for both requests; the missing asset completes as well, with its reason
    // in error().
    engine.RunFrames(1);
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->error().empty()) << request->error();
    // The asynchronous result goes into the same cache, so a direct load afterwards returns the
    // same object.
    EXPECT_EQ(request->asset<Template>(), b->LoadAsset<Template>("egg"));
    ASSERT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->asset());
    EXPECT_NE(missing->error().find("nothing"), std::string::npos);
}

TEST_F(AssetBundleTest, AsyncLoadOfABundleUnloadedMeanwhileFailsCleanly) {
    auto b = Open(Pack(TemplateOptions()));
    ASSERT_TRUE(b);
    auto request = b->LoadAssetAsync<Template>("egg");
    // The pending request must not keep the bundle alive, or the load would succeed instead of
    // reporting the unload.
    b.reset();  // the last holder lets go: the bundle unloads
    engine.RunFrames(1);
    ASSERT_TRUE(request->isDone());
    EXPECT_FALSE(request->asset());
    EXPECT_NE(request->error().find("unloaded"), std::string::npos) << request->error();
}

TEST_F(AssetBundleTest, UnloadKeepingAssetsLeavesThemUsable) {
    auto b = Open(Pack(TemplateOptions()));
    ASSERT_TRUE(b);
    auto egg = b->LoadAsset<Template>("egg");
    b->Unload(false);
    EXPECT_FALSE(b->isLoaded());
    EXPECT_EQ(b->archiveBytes(), 0u) << "the archive's memory is freed";
    // The reason comes back through the optional error argument, though the bundle object itself
    // still exists.
    std::string error;
    EXPECT_FALSE(b->LoadAsset<Template>("egg", &error));
    EXPECT_NE(error.find("unloaded"), std::string::npos);
    EXPECT_FALSE(egg->released());
    // Instantiating after the unload shows that the template and what it refers to hold their own
    // data and do not read from the freed archive.
    SceneObject* copy = Instantiate(*egg);
    EXPECT_EQ(copy->GetComponent<Holder>()->_Blob->bytes.size(), 5000u);
    EXPECT_EQ(copy->GetComponent<Holder>()->_Text->text(), R"({"speed": 2})");
}

TEST_F(AssetBundleTest, UnloadWithAssetsReleasesEveryAssetLoadedFromIt) {
    auto b = Open(Pack(TemplateOptions()));
    ASSERT_TRUE(b);
    auto egg = b->LoadAsset<Template>("egg");
    // Fetched through the template, not loaded by name: assets that were pulled in as dependencies
    // must be released too.
    auto blob = egg->root().GetComponent<Holder>()->_Blob;
    auto text = egg->root().GetComponent<Holder>()->_Text;
    // Same path but loaded from the resources, so it is a different object and has to survive.
    auto packaged = Resources::Load<Blob>("Textures/big");
    b->Unload(true);
    EXPECT_TRUE(egg->released());
    EXPECT_TRUE(blob->released());
    EXPECT_TRUE(blob->bytes.empty());
    EXPECT_TRUE(text->released());
    EXPECT_TRUE(text->text().empty());
    EXPECT_FALSE(packaged->released()) << "assets of the resources are not the bundle's to release";
    b->Unload(true);  // again: nothing happens
}

TEST_F(AssetBundleTest, UnreferencedBundleAssetsGoWithTheResourcesSweep) {
    auto b = Open(Pack(TemplateOptions()));
    ASSERT_TRUE(b);
    auto blob = b->LoadAsset<Blob>("big");
    // The result is dropped, so just the bundle's cache holds the template afterwards.
    b->LoadAsset<Template>("egg");  // holds nested, config and big
    // The four are egg, nested, config and big; big was already cached by the line before, so it
    // counts once.
    EXPECT_EQ(b->cachedCount(), 4u);
    Resources::UnloadUnusedAssets();
    // Removing egg frees its references to nested and config, so the sweep has to go on until
    // nothing more falls away. The local `blob` keeps big in use.
    EXPECT_EQ(b->cachedCount(), 1u) << "egg, then nested and config, went; the held blob stays";
    // The kept entry still answers with the same object, so the sweep did not cause a second copy
    // of an asset in use.
    EXPECT_EQ(b->LoadAsset<Blob>("big"), blob);
    EXPECT_TRUE(b->LoadAsset<Template>("egg")) << "a swept asset decodes again on request";
}
