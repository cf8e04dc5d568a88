/*
 * Feeds damaged, foreign and self-contradicting archives to AssetBundle::LoadFromMemory and checks
 * that each is refused with an error naming the bundle and the check that failed. Inputs come from
 * two sources: a real scene bundle packed by the fixture, which is cut short, and small archives
 * built by hand, whose manifest text or file bytes carry one mistake each. They then go through
 * one shared refusal check. The last test covers the other side: a bundle whose archive and
 * manifest are sound opens, and a bad asset inside it fails only when it is loaded.
 */
#include <algorithm>
#include <random>

#include "BundleFixture.h"
#include "platform/bundle/ZipArchive.h"

using namespace dino;
using namespace dino::test;

namespace {
class BundleCorruptionTest : public BundleFixture {
  protected:
    // Refused with an error that names the bundle and contains `check`; no scene was registered.
    void ExpectRefused(const std::vector<uint8_t>& bytes, const std::string& check, const std::string& what) {
        // Failures below are reported at these shared lines, so the trace is what tells which
        // input caused them. The checks are non-fatal, and a loop over many inputs goes on after
        // one fails.
        SCOPED_TRACE(what);
        std::string error;
        auto b = AssetBundle::LoadFromMemory(bytes, "broken.dinobnd", &error);
        EXPECT_FALSE(b);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(error.rfind("broken.dinobnd: ", 0), 0u) << error;
        EXPECT_NE(error.find(check), std::string::npos) << error;
        // "island" is the scene in the fixture's scene bundle, so this has weight for the
        // truncated bundles; the hand-built archives hold no scene under that name.
        EXPECT_FALSE(scenes->HasScene("island")) << "nothing is half-loaded";
    }
    // An archive whose manifest.json is `manifest`, plus the given files.
    static std::vector<uint8_t> Zip(const std::string& manifest, std::vector<ZipArchive::Entry> files = {}) {
        // An empty manifest string leaves the entry out altogether, which is how the case without
        // a manifest is made. Otherwise it goes in front of the other files.
        if (!manifest.empty())
            files.insert(files.begin(), {"manifest.json", {manifest.begin(), manifest.end()}});
        std::vector<uint8_t> out;
        std::string error;
        EXPECT_TRUE(ZipArchive::Build(files, out, error)) << error;
        return out;
    }
    static ZipArchive::Entry File(std::string name, std::string text) {
        return {std::move(name), {text.begin(), text.end()}};
    }
    // Pastes its arguments into the JSON unescaped. The version lands as a bare number and
    // `entries` must already be comma-separated JSON objects, so a caller can produce a wrong or
    // duplicate entry simply by passing one.
    static std::string Manifest(const std::string& version, const std::string& entries,
                                const std::string& main = "Prefabs/egg",
                                const std::string& kind = "template") {
        return R"({"format": "dino-bundle", "formatVersion": )" + version + R"(, "name": "egg", "kind": ")" +
               kind + R"(", "main": ")" + main + R"(", "entries": [)" + entries + "]}";
    }
    static constexpr const char* kEggEntry =
        R"({"type": "Template", "path": "Prefabs/egg", "name": "egg", "file": "Prefabs/egg.prefab.json"})";
};
}  // namespace

// Cuts the bundle at many lengths, starting with zero bytes. The step is 1 + len / 16, so lengths
// 0 to 16 are all tried, then 18, 20 and so on with growing gaps, which keeps the number of loads
// small for a large bundle.
TEST_F(BundleCorruptionTest, EveryTruncationIsRefused) {
    const auto good = Pack(SceneOptions());
    // Shows that the uncut bytes do load. The returned bundle is a temporary and is gone before
    // the loop, as the refusal check expects no "island" scene to be registered.
    ASSERT_TRUE(Open(good));
    for (size_t len = 0; len < good.size(); len += 1 + len / 16) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(len));
        // The empty check text is found in any string, so only the refusal and the bundle's name
        // count here; where a cut falls may decide which message appears.
        ExpectRefused(cut, "", "truncated to " + std::to_string(len) + " of " + std::to_string(good.size()));
    }
    // The growing step can skip the last length, so the cut of a single byte is tested on its own,
    // this time with its message.
    ExpectRefused({good.begin(), good.end() - 1}, "not a readable zip archive", "one byte short");
}

TEST_F(BundleCorruptionTest, DamagedDataFailsItsChecksum) {
    // Stored uncompressed, so the template's text can be found in the archive and damaged in place.
    auto egg = File("Prefabs/egg.prefab.json", R"({"name": "egg-with-a-findable-name"})");
    egg.compress = false;
    auto bytes = Zip(Manifest("1", kEggEntry), {egg});
    // The archive must load before the damage, or the refusal below would prove nothing about the
    // checksum.
    ASSERT_TRUE(Open(bytes));
    const std::string marker = "findable";
    auto at = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
    // Guards the write through `at`. Toggling 0x20 turns the 'f' (0x66) into 'F' (0x46), so the
    // text stays valid JSON of the same length and only the checksum can give the damage away.
    ASSERT_NE(at, bytes.end());
    *at ^= 0x20;
    ExpectRefused(bytes, "\"Prefabs/egg.prefab.json\" is damaged", "one flipped bit in a file's data");
}

TEST_F(BundleCorruptionTest, RandomBytesAreRefused) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (size_t size : {1u, 22u, 100u, 4096u}) {
        std::vector<uint8_t> junk(size);
        for (auto& c : junk) c = static_cast<uint8_t>(rng());
        ExpectRefused(junk, "not a readable zip archive", std::to_string(size) + " random bytes");
    }
}

TEST_F(BundleCorruptionTest, ForeignOrInconsistentContentIsRefusedNamingTheCheck) {
    struct Case {
        std::vector<uint8_t> bytes;
        std::string check;
        const char* what;
    };
    const auto egg = File("Prefabs/egg.prefab.json", R"({"name": "egg"})");
    // Each case departs from a loadable bundle in the one point its description names, so that the
    // expected check is the one to answer. The Hologram entry, for example, points at a file the
    // archive does hold; otherwise the missing file could be reported instead.
    const std::vector<Case> cases = {
        {Zip("", {egg}), "holds no manifest.json", "a zip without manifest"},
        {Zip("not json", {egg}), "manifest.json: the manifest is not a JSON object",
         "a manifest that is not JSON"},
        {Zip(R"({"format": "something-else"})", {egg}), "not a bundle manifest", "a foreign manifest"},
        {Zip(Manifest("2", kEggEntry), {egg}), "format version 2 is not supported", "a newer format version"},
        {Zip(Manifest("1", kEggEntry)), "lists \"Prefabs/egg.prefab.json\", which the archive does not hold",
         "a manifest listing a missing file"},
        {Zip(Manifest("1", kEggEntry, "Prefabs/other"), {egg}),
         "main asset \"Prefabs/other\" is not among the entries", "a main asset that is not listed"},
        {Zip(Manifest("1", kEggEntry, "Prefabs/egg", "scene"), {egg}), "is not among the entries as a Scene",
         "a scene bundle whose main asset is a template"},
        {Zip(Manifest("1", R"({"type": "Template", "path": "Prefabs/egg"})"), {egg}), "entries[0].name",
         "an entry without a name"},
        {Zip(Manifest("1", std::string(kEggEntry) + "," + kEggEntry), {egg}), "listed twice",
         "an entry listed twice"},
        {Zip(Manifest(
                 "1",
                 std::string(kEggEntry) +
                     R"(, {"type": "Hologram", "path": "X/y", "name": "y", "file": "Prefabs/egg.prefab.json"})"),
             {egg}),
         "no loader for assets of type Hologram", "an asset type this build cannot load"},
    };
    for (const Case& c : cases) ExpectRefused(c.bytes, c.check, c.what);
}

// Opening succeeds although both assets are bad: one has an unknown component type, the other no
// bytes. The contents are decoded on LoadAsset, and the error then names the file inside the
// archive.
TEST_F(BundleCorruptionTest, UndecodableAssetFailsAloneNamingTheFileInside) {
    const std::string manifest = Manifest(
        "1",
        std::string(kEggEntry) +
            R"(, {"type": "TestBlob", "path": "Textures/big", "name": "big", "file": "Textures/big.blob"})");
    auto b = Open(Zip(
        manifest, {File("Prefabs/egg.prefab.json", R"({"name": "egg", "components": [{"type": "Nope"}]})"),
                   File("Textures/big.blob", "")}));
    ASSERT_TRUE(b);
    std::string error;
    EXPECT_FALSE(b->LoadAsset("egg", {}, &error));
    EXPECT_NE(error.find("egg.dinobnd"), std::string::npos) << error;
    EXPECT_NE(error.find("Prefabs/egg.prefab.json"), std::string::npos) << error;
    EXPECT_FALSE(b->LoadAsset("big", {}, &error));
    EXPECT_NE(error.find("Textures/big.blob: an empty blob"), std::string::npos) << error;
}
