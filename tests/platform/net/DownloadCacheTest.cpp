/*
 * Tests a disk cache of downloads, keyed by address and version, against a loopback web server
 * that counts its requests. The fixture serves one bundle from a temporary folder and gives the
 * cache a folder of its own, so the request count tells a disk answer from a download. FetchNow
 * starts a fetch through the cache and polls it to its end. Other tests skip the server and call
 * Store, Load and Has directly, also on files damaged in between.
 */
#include "platform/net/DownloadCache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "NetTestSupport.h"
#include "support/TestWebServer.h"

namespace dino::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A missing folder counts as empty, because directory_iterator would throw on it. The order of
// entries is unspecified, so callers compare counts and name patterns.
std::vector<fs::path> Entries(const fs::path& folder) {
    std::vector<fs::path> entries;
    if (fs::exists(folder))
        for (const auto& e : fs::directory_iterator(folder)) entries.push_back(e.path());
    return entries;
}

class DownloadCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        files_.Write("island.bundle", bundle_);
        server_.Start();
    }
    void TearDown() override { server_.Stop(); }

    std::shared_ptr<WebRequest> FetchNow(std::uint32_t version) {
        auto request = cache_.Fetch(server_.Url("island.bundle"), version);
        EXPECT_TRUE(PollUntilDone(*request));
        return request;
    }
    int ServerHits() const { return server_.RequestCount("/island.bundle"); }

    // The s suffix keeps the zero byte inside the body. Built from a plain C string, the bundle
    // would end before "with zero".
    const std::string bundle_ = "PK\x03\x04 bundle body\0with zero"s;
    // The folders are declared before the server and the cache, which take their paths while being
    // constructed. Destruction runs in reverse, so the folders go last.
    TempFolder files_;
    TempFolder cacheRoot_;
    TestWebServer server_{files_.path()};
    DownloadCache cache_{cacheRoot_.path() / "cache"};
};

TEST_F(DownloadCacheTest, SecondFetchIsServedFromDisk) {
    auto first = FetchNow(0);
    ASSERT_EQ(first->error(), "");
    EXPECT_FALSE(first->isAnswered());
    EXPECT_TRUE(cache_.Has(server_.Url("island.bundle"), 0));

    // There is no poll between this fetch and the checks, so a hit has to be finished when Fetch
    // returns.
    auto second = cache_.Fetch(server_.Url("island.bundle"), 0);
    EXPECT_TRUE(second->isDone());  // no frame needed
    EXPECT_TRUE(second->isAnswered());
    EXPECT_EQ(second->text(), bundle_);
    EXPECT_EQ(ServerHits(), 1);
}

TEST_F(DownloadCacheTest, StoredCopyIsThereBeforeOtherHandlersRun) {
    auto request = cache_.Fetch(server_.Url("island.bundle"), 3);
    bool storedFirst = false;
    // The cache is asked inside the handler. A check after polling would pass even if the copy
    // were stored after the caller's handlers had run.
    request->OnCompleted([&] { storedFirst = cache_.Has(request->url(), 3); });
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_TRUE(storedFirst);
}

TEST_F(DownloadCacheTest, NewVersionDownloadsAgainAndReplacesTheOld) {
    FetchNow(1);
    auto newer = FetchNow(2);
    EXPECT_FALSE(newer->isAnswered());
    EXPECT_EQ(ServerHits(), 2);
    EXPECT_FALSE(cache_.Has(server_.Url("island.bundle"), 1));
    EXPECT_TRUE(cache_.Has(server_.Url("island.bundle"), 2));
    // Two versions were stored but one file remains, so a version replaces the one before it for
    // the same address.
    EXPECT_EQ(Entries(cache_.folder()).size(), 1u);
    // Going back to version 1 costs a third download, since version 2 took its place.
    FetchNow(1);
    EXPECT_EQ(ServerHits(), 3);
}

TEST_F(DownloadCacheTest, ClearEmptiesTheFolder) {
    FetchNow(0);
    // This entry is stored without a request, so the server count stays at 1 until the fetch after
    // Clear raises it to 2.
    cache_.Store("http://other.invalid/b", 4, "other");
    ASSERT_EQ(Entries(cache_.folder()).size(), 2u);
    cache_.Clear();
    EXPECT_TRUE(Entries(cache_.folder()).empty());
    EXPECT_FALSE(cache_.Has(server_.Url("island.bundle"), 0));
    FetchNow(0);
    EXPECT_EQ(ServerHits(), 2);
}

TEST_F(DownloadCacheTest, FailedDownloadIsNotStored) {
    server_.ForceStatus(404);
    auto failed = FetchNow(0);
    EXPECT_THAT(failed->error(), ::testing::HasSubstr("HTTP 404"));
    EXPECT_FALSE(cache_.Has(server_.Url("island.bundle"), 0));
    // Zero ends the forced status and files are served again. The failed attempt was counted too,
    // hence two hits below.
    server_.ForceStatus(0);
    auto retried = FetchNow(0);
    EXPECT_EQ(retried->text(), bundle_);
    EXPECT_EQ(ServerHits(), 2);
}

TEST_F(DownloadCacheTest, FileNamesNeverComeFromTheAddress) {
    const std::vector<std::string> addresses = {"http://x/../../../etc/passwd", "file:///tmp/a b/c?d=e#f",
                                                "http://x/" + std::string(600, 'z'), ""};
    // Each body is its address plus "!", so two addresses sharing one file would show up in the
    // Load check at the end.
    for (const auto& address : addresses) ASSERT_EQ(cache_.Store(address, 7, address + "!"), "");
    const std::regex hashed("[0-9a-f]{16}\\.dlc");
    const auto entries = Entries(cache_.folder());
    EXPECT_EQ(entries.size(), addresses.size());
    for (const auto& entry : entries)
        EXPECT_TRUE(std::regex_match(entry.filename().string(), hashed)) << entry;
    for (const auto& address : addresses) EXPECT_EQ(cache_.Load(address, 7), address + "!");
}

struct DamageCase {
    // Becomes the suffix of the test name, so it must be unique and made of letters, digits or
    // underscores.
    std::string name;
    std::function<void(const fs::path&)> damage;
};

class DownloadCacheDamageTest : public DownloadCacheTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DownloadCacheDamageTest, DamagedCopyIsAMissAndIsRemoved) {
    const std::string address = "http://host.invalid/level.bundle";
    ASSERT_EQ(cache_.Store(address, 5, bundle_), "");
    const fs::path file = cache_.PathFor(address);
    GetParam().damage(file);
    // Load must both report the miss and delete the file. The file is looked for before Has is
    // called, so the removal can only be Load's doing.
    EXPECT_FALSE(cache_.Load(address, 5));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(cache_.Has(address, 5));
}

// The first two damages leave the start of the file intact, so checking the leading bytes alone
// would not catch them. In the last one, opening with trunc is enough to leave zero bytes.
INSTANTIATE_TEST_SUITE_P(
    Damages, DownloadCacheDamageTest,
    ::testing::Values(
        DamageCase{"Truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 3); }},
        DamageCase{"Extended", [](const fs::path& f) { std::ofstream(f, std::ios::app) << "xx"; }},
        DamageCase{"Garbage", [](const fs::path& f) { std::ofstream(f, std::ios::trunc) << "garbage"; }},
        DamageCase{"Empty", [](const fs::path& f) { std::ofstream(f, std::ios::trunc); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(DownloadCacheTest, StoreFailsCleanlyWhereNoFolderCanBeMade) {
    // A plain file stands where the parent folder should be. Making a folder below it fails for
    // every user, which would not hold for a folder with write permission taken away.
    const fs::path blocker = cacheRoot_.Write("plain-file", "x");
    DownloadCache blocked(blocker / "cache");
    EXPECT_THAT(blocked.Store("http://a.invalid/", 0, "body"),
                ::testing::HasSubstr("cannot make the folder"));
    EXPECT_FALSE(blocked.Has("http://a.invalid/", 0));
    blocked.Clear();  // nothing to clear, nothing thrown
}

}  // namespace
}  // namespace dino::test
