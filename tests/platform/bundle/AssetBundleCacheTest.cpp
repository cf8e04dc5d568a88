/*
 * Tests a cache that loads bundles by name and keeps them. The fixture packs the "egg" bundle into
 * a temporary streaming folder and points StreamingAssets at it; a Load then makes progress as the
 * test runs engine frames. The tests follow a name from loading to held to forgotten, along with
 * the ways a load can fail.
 */
#include <chrono>
#include <thread>

#include "BundleFixture.h"
#include "platform/assets/StreamingAssets.h"
#include "platform/bundle/AssetBundleCache.h"
#include "platform/bundle/AssetBundleRequest.h"
#include "platform/net/NetModule.h"
#include "platform/scene/Template.h"

using namespace dino;
using namespace dino::test;

namespace {
class AssetBundleCacheTest : public BundleFixture {
  protected:
    void SetUp() override {
        BundleFixture::SetUp();
        // Added after the base SetUp, before a test starts its first load.
        engine.AddModule(std::make_unique<NetModule>());
        // Saved because the path is global; TearDown puts it back before the base class cleans up.
        oldStreaming = StreamingAssets::path();
        StreamingAssets::SetPath(streaming.path());
        std::string error;
        ASSERT_TRUE(BundlePacker::Write(TemplateOptions(), streaming.path(), error)) << error;
    }
    void TearDown() override {
        StreamingAssets::SetPath(oldStreaming);
        BundleFixture::TearDown();
    }
    // Frames until the request is done; the bound only keeps a broken test from hanging.
    bool RunUntilDone(const AsyncOperation& op) {
        // At most 500 rounds with a 2 ms sleep each, so a stuck request costs a little over a
        // second; the sleep gives work outside the frame loop time to finish.
        for (int i = 0; i < 500 && !op.isDone(); ++i) {
            engine.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return op.isDone();
    }
    TempDir streaming;
    std::filesystem::path oldStreaming;
    AssetBundleCache cache;
};
}  // namespace

TEST_F(AssetBundleCacheTest, TwoRequestsAtOnceShareOneLoad) {
    auto first = cache.Load("egg");
    auto second = cache.Load("egg");
    EXPECT_EQ(first, second) << "the second request joins the one under way";
    EXPECT_TRUE(cache.IsLoading("egg"));
    EXPECT_FALSE(cache.Contains("egg"));
    int completions = 0;
    // Registered before any frame runs; although Load was called twice, there is one operation and
    // so one completion.
    first->OnCompleted([&] { ++completions; });
    ASSERT_TRUE(RunUntilDone(*first));
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(first->bundle()) << first->error();
    EXPECT_TRUE(cache.Contains("egg"));
    EXPECT_EQ(cache.Find("egg"), first->bundle());

    auto later = cache.Load("egg");
    EXPECT_TRUE(later->isDone()) << "a loaded bundle answers at once";
    EXPECT_EQ(later->bundle(), first->bundle());
    EXPECT_TRUE(later->bundle()->LoadAsset<Template>("egg"));
}

TEST_F(AssetBundleCacheTest, MissingBundleIsOneErrorNamingItsAddress) {
    // Has to exist before the load starts, or the error would go uncounted.
    LogCapture log;
    auto r = cache.Load("nothing_here");
    ASSERT_TRUE(RunUntilDone(*r));
    EXPECT_FALSE(r->bundle());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(StreamingAssets::BundleAddress("nothing_here")), std::string::npos)
        << log.errors[0];
    EXPECT_FALSE(cache.Contains("nothing_here"));
    EXPECT_FALSE(cache.IsLoading("nothing_here")) << "a failed name is free for a later try";
}

TEST_F(AssetBundleCacheTest, FileHoldingAnotherBundleIsRefused) {
    // The file name matches the request but the name stored inside is still "egg", so the refusal
    // must rest on the content.
    std::filesystem::copy_file(streaming.path() / "egg.dinobnd", streaming.path() / "hen.dinobnd");
    LogCapture log;
    auto r = cache.Load("hen");
    ASSERT_TRUE(RunUntilDone(*r));
    EXPECT_FALSE(r->bundle());
    EXPECT_NE(r->error().find("holds bundle \"egg\", not \"hen\""), std::string::npos) << r->error();
    EXPECT_FALSE(cache.Contains("hen"));
}

TEST_F(AssetBundleCacheTest, UnloadWhileLoadingCancelsAndUnloadAfterForgets) {
    auto r = cache.Load("egg");
    cache.Unload("egg", false);
    // No frame has run since Unload, so the cancelling itself must complete the request.
    ASSERT_TRUE(r->isDone()) << "a cancelled request completes with an error";
    EXPECT_FALSE(r->bundle());
    EXPECT_FALSE(r->error().empty());
    // Gives a late result a few frames to arrive; it must not put the bundle back.
    engine.RunFrames(3);
    EXPECT_FALSE(cache.Contains("egg"));

    auto again = cache.Load("egg");
    ASSERT_TRUE(RunUntilDone(*again));
    auto egg = again->bundle()->LoadAsset<Template>("egg");
    ASSERT_TRUE(egg);
    // Passing true also releases loaded assets. `again` and `egg` still hold their objects, which
    // lets the checks below look at them after the cache has let go.
    cache.Clear(true);
    EXPECT_FALSE(cache.Contains("egg"));
    EXPECT_FALSE(again->bundle()->isLoaded());
    EXPECT_TRUE(egg->released());
    cache.Unload("egg", true);  // no longer held: nothing happens
}
