/*
 * Exercises the asset cache from loading to release, using small files in a temporary folder that
 * each test gets afresh. Loads go through Resources, which shares one object per asset; the tests
 * then drop their own references and count what an unload frees, what stays within the kept budget
 * and what comes back. Others cover bad paths and files, asynchronous loads, which need the load
 * module and a running frame, and the order in which the resolver asks its sources. The cache,
 * root, budget, hooks and mounts are static state, so whatever a test changes there has to be
 * undone.
 */
#include <gtest/gtest.h>

#include "TestAssets.h"
#include "platform/assets/AssetLoadModule.h"
#include "platform/assets/AssetRequest.h"
#include "platform/assets/AssetResolver.h"
#include "platform/assets/Resources.h"
#include "platform/engine/Engine.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Template.h"

using namespace dino;
using namespace dino::test;

namespace {
// Points Resources at a new folder for each test and puts the former root back afterwards.
// TearDown runs before the members are destroyed, so the root no longer names the folder when
// TempDir removes it.
class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterBlobLoader();
        oldRoot = Resources::root();
        Resources::SetRoot(dir.path());
        // The tests reuse the same asset paths and check exact counts, so nothing cached earlier
        // may remain.
        Resources::ClearCache();
        dir.Write("Textures/big.blob", std::string(4000, 'x'));
        dir.Write("Textures/small.blob", std::string(300, 'y'));
        dir.Write("Jsons/config.json", R"({"speed": 2})");
        dir.Write("Jsons/notes.txt", "hello");
        // Loading this prefab brings in two more assets, the 4000-byte blob and the 12-byte text,
        // so it adds three cache entries.
        dir.Write("Prefabs/egg.prefab.json", R"({ "name": "egg", "components": [
            { "type": "Holder", "_Blob": "Textures/big", "_Text": "Jsons/config" } ] })");
    }
    void TearDown() override {
        Resources::ClearCache();
        Resources::SetRoot(oldRoot);
    }
    Engine engine;
    TempDir dir;
    std::filesystem::path oldRoot;
};
}  // namespace

TEST_F(ResourcesTest, LoadsEachAssetTypeOnceAndSharesIt) {
    struct Case {
        const char* type;
        const char* path;
        size_t bytes;
    };
    // The sizes are those of the file contents written in SetUp; a template reports 0 bytes of its
    // own. The .json and the .txt file both load as text, and the path is given without its
    // extension.
    for (const Case& c :
         {Case{Blob::kAssetType, "Textures/small", 300}, Case{TextAsset::kAssetType, "Jsons/config", 12},
          Case{TextAsset::kAssetType, "Jsons/notes", 5}, Case{Template::kAssetType, "Prefabs/egg", 0}}) {
        SCOPED_TRACE(c.path);
        std::string error;
        auto a = Resources::Load(c.type, c.path, &error);
        ASSERT_TRUE(a) << error;
        EXPECT_EQ(a->path(), c.path);
        EXPECT_EQ(a->memoryBytes(), c.bytes);
        EXPECT_EQ(Resources::Load(c.type, c.path), a) << "a second load shares the cached asset";
    }
    auto egg = Resources::Load<Template>("Prefabs/egg");
    ASSERT_TRUE(egg);
    auto* holder = egg->root().GetComponent<Holder>();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->_Blob, Resources::Load<Blob>("Textures/big"))
        << "a template's references share the cache";
    EXPECT_EQ(holder->_Text->text(), R"({"speed": 2})");
}

TEST_F(ResourcesTest, MissingAssetWritesOneWarningNamingIt) {
    LogCapture log;
    EXPECT_FALSE(Resources::Load<Template>("Prefabs/nothing_here"));
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("Prefabs/nothing_here"), std::string::npos) << log.warnings[0];

    std::string error;
    // Passing an error string moves the report to the caller, so the warning count stays at the
    // one from the first load.
    EXPECT_FALSE(Resources::Load<Template>("Prefabs/nothing_here", &error));
    EXPECT_EQ(log.warnings.size(), 1u) << "with an error string the caller reports it";
    EXPECT_NE(error.find("Prefabs/nothing_here"), std::string::npos);
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheFolder) {
    // This file exists just outside the root, so the two paths leading to it must be refused for
    // where they point, not because nothing is there. The doubled slash and the backslash are
    // refused too, although Textures/big itself exists.
    dir.Write("../escape.blob", "outside");
    for (const char* bad :
         {"../escape", "/etc/passwd", "Textures/../../escape", "Textures//big", "Textures\\big", ""}) {
        std::string error;
        EXPECT_FALSE(Resources::Load<Blob>(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST_F(ResourcesTest, UndecodableFileIsNamedInTheError) {
    dir.Write("Textures/empty.blob", "");
    dir.Write("Prefabs/broken.prefab.json", R"({ "name": "x", "components": [ { "type": "NoSuchType" } ] })");
    std::string error;
    EXPECT_FALSE(Resources::Load<Blob>("Textures/empty", &error));
    // Decoding errors carry the file name with its extension, together with the loader's own
    // message.
    EXPECT_NE(error.find("Textures/empty.blob"), std::string::npos) << error;
    EXPECT_NE(error.find("an empty blob"), std::string::npos) << error;
    EXPECT_FALSE(Resources::Load<Template>("Prefabs/broken", &error));
    EXPECT_NE(error.find("Prefabs/broken.prefab.json"), std::string::npos) << error;
    EXPECT_EQ(Resources::cachedCount(), 0u) << "nothing undecodable is cached";
}

TEST_F(ResourcesTest, TemplateThatContainsItselfIsRefused) {
    dir.Write("Prefabs/loop.prefab.json",
              R"({ "name": "loop", "children": [ { "template": "Prefabs/loop" } ] })");
    std::string error;
    // The load has to end with an error instead of following the template into itself without end.
    EXPECT_FALSE(Resources::Load<Template>("Prefabs/loop", &error));
    EXPECT_NE(error.find("circular"), std::string::npos) << error;
}

TEST_F(ResourcesTest, ReleasingUnreferencedAssetsDropsWhatOnlyTheCacheHolds) {
    auto small = Resources::Load<Blob>("Textures/small");
    // The returned pointer is dropped at once, leaving the template held by the cache alone. The
    // four entries are small, egg, big and config.
    Resources::Load<Template>("Prefabs/egg");  // holds big and config; nothing outside holds it
    ASSERT_EQ(Resources::cachedCount(), 4u);
    const size_t before = Resources::cachedBytes();
    EXPECT_EQ(before, 300u + 4000u + 12u);

    // The template goes first; that leaves its blob and text held by nobody, and they go too.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 3u);
    EXPECT_EQ(Resources::cachedCount(), 1u);
    EXPECT_EQ(Resources::cachedBytes(), 300u);
    EXPECT_LT(Resources::cachedBytes(), before);
    EXPECT_EQ(Resources::Load<Blob>("Textures/small"), small) << "a referenced asset stays cached";

    int swept = 0;
    // Reports two freed assets on its first call and none after that. It captures a local by
    // reference, so it must be removed before the test returns.
    int id = Resources::AddUnusedAssetSweeper([&] { return swept++ == 0 ? size_t(2) : size_t(0); });
    small.reset();
    // One for small, which nobody holds now, plus two from the sweeper. As that round freed
    // something, the sweeper is asked a second time, returns 0 and the unload ends.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 3u)
        << "the cache's own and a sweeper's, until nothing more goes";
    EXPECT_EQ(swept, 2);
    Resources::RemoveUnusedAssetSweeper(id);
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(swept, 2) << "a removed sweeper is not asked";
    EXPECT_EQ(Resources::cachedBytes(), 0u);
}

TEST_F(ResourcesTest, AssetsKeptWhenUnusedComeBackWithinTheBudgetOldestGoingFirst) {
    RegisterKeptBlobLoader();
    for (auto [name, size] : {std::pair{"a", 1000}, {"b", 2000}, {"c", 3000}})
        dir.Write(std::string("Kept/") + name + ".kblob", std::string(size, 'k'));
    // The assets are let go as a (1000), b (2000), c (3000), 6000 bytes in all. With a budget of
    // 4500, dropping a leaves 5000, still too much, so b goes too and only c stays. With 5000,
    // dropping a is enough, because a total equal to the budget fits.
    struct Case {
        const char* name;
        size_t budget;
        std::string cameBack;  // which of a, b, c (let go in that order) load as the same object
    } cases[] = {
        {"all within the budget", 10000, "abc"},
        {"the oldest over the budget go", 4500, "c"},
        {"exactly the budget", 5000, "bc"},
        {"no budget", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Resources::ClearCache();
        Resources::SetKeptBudget(c.budget);
        // Weak pointers let the test see whether the old object still lives without keeping it
        // alive itself.
        std::vector<std::weak_ptr<Asset>> before;
        for (const char* n : {"a", "b", "c"}) {
            auto a = Resources::Load(kKeptBlob, std::string("Kept/") + n);
            ASSERT_TRUE(a);
            before.push_back(a);
            // Without this reset the test would still hold the asset, and the unload would leave
            // it in the cache.
            a.reset();
            EXPECT_EQ(Resources::UnloadUnusedAssets(), 1u) << "it leaves the cache";
        }
        EXPECT_EQ(Resources::cachedCount(), 0u);
        // The length of cameBack doubles as the number of assets expected to be kept, since it has
        // one letter for each.
        EXPECT_EQ(Resources::keptCount(), c.cameBack.size());
        EXPECT_LE(Resources::keptBytes(), c.budget);
        for (int i = 0; i < 3; ++i) {
            const char n = static_cast<char>('a' + i);
            const bool kept = c.cameBack.find(n) != std::string::npos;
            EXPECT_EQ(before[i].expired(), !kept) << n;
            // Loading a kept asset moves it back into the cache, which is why the kept count is 0
            // after the loop. A dropped one is decoded into a new object.
            auto again = Resources::Load(kKeptBlob, std::string("Kept/") + n);
            ASSERT_TRUE(again) << n;
            if (kept) EXPECT_EQ(again, before[i].lock()) << n << " comes back, not decoded again";
        }
        EXPECT_EQ(Resources::keptCount(), 0u) << "what came back is cached again";
    }
    // The budget outlives the test, so the default is put back for the others.
    Resources::SetKeptBudget(Resources::kDefaultKeptBytes);
}

TEST_F(ResourcesTest, OnlyAssetsWhoseLoaderSaysSoAreKeptAndClearingEmptiesTheKeptToo) {
    RegisterKeptBlobLoader();
    dir.Write("Kept/a.kblob", std::string(100, 'k'));
    Resources::Load<Blob>("Textures/small");
    Resources::Load(kKeptBlob, "Kept/a");
    // Both assets leave the cache and count as unloaded, even though one of them moves to the kept
    // ones.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 2u);
    EXPECT_EQ(Resources::keptCount(), 1u) << "the plain blob is gone, the kept one waits";
    Resources::SetKeptBudget(50);
    EXPECT_EQ(Resources::keptCount(), 0u) << "a smaller budget trims at once";
    Resources::SetKeptBudget(Resources::kDefaultKeptBytes);
    // The trim above let the asset go, so it is loaded anew to have something kept for ClearCache
    // to empty.
    Resources::Load(kKeptBlob, "Kept/a");
    Resources::UnloadUnusedAssets();
    ASSERT_EQ(Resources::keptCount(), 1u);
    Resources::ClearCache();
    EXPECT_EQ(Resources::keptCount(), 0u);
    EXPECT_EQ(Resources::keptBytes(), 0u);
}

TEST_F(ResourcesTest, CollectGarbageRunsTheRegisteredHooks) {
    int a = 0, b = 0;
    int ia = Resources::AddGarbageCollectionHook([&] { ++a; });
    int ib = Resources::AddGarbageCollectionHook([&] { ++b; });
    Resources::CollectGarbage();
    // Only the first hook goes here, so the second collection reaches b alone: a ends at 1 and b
    // at 2. Both hooks refer to locals and must be gone before the test returns.
    Resources::RemoveGarbageCollectionHook(ia);
    Resources::CollectGarbage();
    Resources::RemoveGarbageCollectionHook(ib);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST_F(ResourcesTest, AsyncLoadCompletesOnTheNextFrame) {
    engine.AddModule(std::make_unique<AssetLoadModule>());
    auto found = Resources::LoadAsync<Template>("Prefabs/egg");
    auto missing = Resources::LoadAsync(Blob::kAssetType, "Textures/none");
    EXPECT_FALSE(found->isDone());
    EXPECT_EQ(Resources::cachedCount(), 0u) << "nothing is decoded in the frame of the request";
    // Capturing starts before the frame that does the loading. The missing asset then gives one
    // warning, besides the error stored in its request.
    LogCapture log;
    engine.RunFrames(1);
    ASSERT_TRUE(found->isDone());
    EXPECT_TRUE(found->error().empty()) << found->error();
    EXPECT_EQ(found->asset<Template>(), Resources::Load<Template>("Prefabs/egg"));
    ASSERT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->asset());
    EXPECT_NE(missing->error().find("Textures/none"), std::string::npos) << missing->error();
    EXPECT_EQ(log.warnings.size(), 1u);
}

TEST_F(ResourcesTest, AsyncLoadRequestedDuringAFrameWaitsForTheNextOne) {
    engine.AddModule(std::make_unique<AssetLoadModule>());
    std::shared_ptr<AssetRequest> second;
    int64_t secondDoneFrame = 0;
    auto first = Resources::LoadAsync<Blob>("Textures/small");
    // The handler runs inside frame 1, while loads are being completed. The request it queues must
    // wait for frame 2, so a chain of loads takes one frame per link.
    first->OnCompleted([&] {
        second = Resources::LoadAsync<Blob>("Textures/big");
        second->OnCompleted([&] { secondDoneFrame = Time::frameCount(); });
    });
    engine.RunFrames(1);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->isDone()) << "a load queued by a completion handler runs a frame later";
    engine.RunFrames(1);
    EXPECT_EQ(secondDoneFrame, 2);
}

TEST_F(ResourcesTest, AsyncLoadWithoutTheModuleFailsAtOnceSayingSo) {
    LogCapture log;
    auto r = Resources::LoadAsync<Blob>("Textures/small");
    // With no module to finish it later, the request is already done when returned, so a caller
    // waiting on it does not wait forever.
    ASSERT_TRUE(r->isDone());
    EXPECT_NE(r->error().find("AssetLoadModule"), std::string::npos) << r->error();
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(ResourcesTest, ResolverAsksTheScopeThenMountsThenTheResources) {
    auto mine = std::make_shared<Blob>(std::vector<uint8_t>{1});
    auto scoped = std::make_shared<Blob>(std::vector<uint8_t>{2});
    // A mount has three answers: an asset ends the search, null with no error passes the request
    // on, and null with an error ends it with that error. It captures mine by reference, so it is
    // unmounted before the test returns.
    int id = AssetResolver::Mount(
        [&](std::string_view, std::string_view path, std::string& err) -> std::shared_ptr<Asset> {
            if (path == "Textures/small") return mine;
            if (path == "Textures/broken") err = "broken in the mount";
            return nullptr;
        });
    std::string err;
    EXPECT_EQ(AssetResolver::Resolve<Blob>("Textures/small", err), mine);
    EXPECT_EQ(AssetResolver::Resolve<Blob>("Textures/big", err), Resources::Load<Blob>("Textures/big"))
        << "what the mount does not hold comes from the resources";
    EXPECT_FALSE(AssetResolver::Resolve<Blob>("Textures/broken", err));
    EXPECT_EQ(err, "broken in the mount");
    {
        // The scope answers whatever path is asked and comes before the mount, but only until the
        // end of this block.
        AssetResolver::Scope scope([&](std::string_view, std::string_view, std::string&) { return scoped; });
        EXPECT_EQ(AssetResolver::Resolve<Blob>("Textures/small", err), scoped);
    }
    AssetResolver::Unmount(id);
    EXPECT_EQ(AssetResolver::Resolve<Blob>("Textures/small", err), Resources::Load<Blob>("Textures/small"));
}

TEST_F(ResourcesTest, ReleasedAssetDropsItsContentOnce) {
    auto text = Resources::Load<TextAsset>("Jsons/config");
    ASSERT_FALSE(text->released());
    text->Release();
    // The second call must do nothing. The object itself stays usable through the pointer, with
    // empty text and a size of 0.
    text->Release();
    EXPECT_TRUE(text->released());
    EXPECT_TRUE(text->text().empty());
    EXPECT_EQ(text->memoryBytes(), 0u);
}
