/*
 * Checks what the packer puts into a bundle and how it reports bad input. Collect is used where
 * the manifest and file list matter, Build where the bytes or the error matter, and Write for the
 * file on disk. Tests that need other content write extra files into the fixture's resources
 * folder before packing.
 */
#include <algorithm>

#include "BundleFixture.h"
#include "platform/assets/StreamingAssets.h"

using namespace dino;
using namespace dino::test;

namespace {
class BundlePackerTest : public BundleFixture {};
}  // namespace

// The walk goes from egg to big, config and nested, from nested to deeper, and from deeper to
// unused and back to egg. Egg is already listed by then, so the walk ends with six entries;
// without that memory the cycle would not end.
TEST_F(BundlePackerTest, FollowsReferencesThroughNestedFilesOnce) {
    // A second level: nested refers to a deeper template, which refers back to egg (a cycle).
    res.Write("Prefabs/nested.prefab.json", R"({ "name": "nested",
        "children": [ { "template": "Prefabs/deeper" } ] })");
    // The rewritten nested template has no blob of its own, so big is now reached through egg
    // alone, while unused gets its first reference here.
    res.Write("Prefabs/deeper.prefab.json", R"({ "name": "deeper",
        "components": [ { "type": "Holder", "_Blob": "Textures/unused", "_Nested": "Prefabs/egg" } ] })");
    BundleManifest m;
    std::vector<ZipArchive::Entry> files;
    std::string error;
    ASSERT_TRUE(BundlePacker::Collect(TemplateOptions(), m, files, error)) << error;
    std::vector<std::string> paths;
    for (auto& e : m.entries) paths.push_back(e.type + ":" + e.path);
    // Sorting starts at the second element: the main asset has to come first by the packer's own
    // doing, while the order of the rest is left open.
    std::sort(paths.begin() + 1, paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"Template:Prefabs/egg", "Template:Prefabs/deeper",
                                               "Template:Prefabs/nested", "TestBlob:Textures/big",
                                               "TestBlob:Textures/unused", "TextAsset:Jsons/config"}))
        << "the main asset first, then each reference once";
    ASSERT_EQ(files.size(), m.entries.size());
    EXPECT_EQ(m.main, "Prefabs/egg");
    EXPECT_EQ(m.name, "egg");
    EXPECT_EQ(m.entries[0].file, "Prefabs/egg.prefab.json");
}

TEST_F(BundlePackerTest, SceneBundleIsNamedAfterTheScene) {
    BundleManifest m;
    std::vector<ZipArchive::Entry> files;
    std::string error;
    ASSERT_TRUE(BundlePacker::Collect(SceneOptions(), m, files, error)) << error;
    EXPECT_EQ(m.kind, BundleKind::Scene);
    EXPECT_EQ(m.name, "island");
    ASSERT_TRUE(m.mainEntry());
    EXPECT_EQ(m.mainEntry()->file, "island.scene.json");
    // The blob is referred to by egg and nested, the text by the sun object and egg, yet each
    // counts once.
    EXPECT_EQ(m.entries.size(), 5u) << "the scene, egg, its blob, its text and its nested template";
}

// Each case runs the full Build and expects one line that names the culprit. For "Prefabs/bad"
// that is the broken template it refers to, not the one asked for.
TEST_F(BundlePackerTest, FailsWithOneLineNamingTheFile) {
    res.Write("Prefabs/bad.prefab.json",
              R"({ "name": "bad", "children": [ { "template": "Prefabs/broken" } ] })");
    res.Write("Prefabs/broken.prefab.json", R"({ "name": "broken", )");
    res.Write("Prefabs/huge.prefab.json", R"({ "name": "huge", "mass": 1e400 })");
    struct Case {
        BundlePackOptions options;
        std::string expected;
    };
    // In the huge template the number 1e400 is too large for a double and starts at column 27 of
    // its only line, which is the position the message gives. The config file is valid JSON, but
    // has no scene content. The last case sets neither a template nor a scene.
    const std::vector<Case> cases = {
        {TemplateOptions("Prefabs/none"),
         (res.path() / "Prefabs/none.prefab.json").string() + ": no such template"},
        {TemplateOptions("Prefabs/bad"), (res.path() / "Prefabs/broken.prefab.json").string() + ": bad JSON"},
        {TemplateOptions("Prefabs/huge"),
         (res.path() / "Prefabs/huge.prefab.json").string() +
             ": bad JSON (line 1, column 27: number overflow parsing '1e400')"},
        {TemplateOptions("../outside"), "\"../outside\": not a resource path"},
        {{.resources = res.path() / "nope", .templatePath = "Prefabs/egg"}, "nope: not a resources folder"},
        {{.resources = res.path(), .sceneFile = res.path() / "Jsons/config.json"},
         "config.json: not a scene file"},
        {{.resources = res.path()}, "give either a template path or a scene file"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(BundlePacker::Build(c.options, bytes, error)) << c.expected;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST_F(BundlePackerTest, WritesTheBundleFileAtomicallyUnderItsName) {
    TempDir out;
    std::filesystem::path written;
    std::string error;
    ASSERT_TRUE(BundlePacker::Write(TemplateOptions(), out.path(), error, &written)) << error;
    EXPECT_EQ(written, out.path() / (std::string("egg") + StreamingAssets::kBundleSuffix));
    // Counts whatever is in the output folder, so a leftover temporary file would make it two.
    size_t files = 0;
    for ([[maybe_unused]] auto& f : std::filesystem::directory_iterator(out.path())) ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";
    auto b = AssetBundle::LoadFromFile(written, &error);
    ASSERT_TRUE(b) << error;
    EXPECT_TRUE(b->LoadAsset<Template>("egg"));

    // Builds the bundle a second time in memory and compares it with the file. This holds only
    // while nothing that varies between runs, such as a time or an unstable order of entries, gets
    // into the archive.
    std::vector<uint8_t> again;
    ASSERT_TRUE(BundlePacker::Build(TemplateOptions(), again, error));
    std::vector<uint8_t> onDisk;
    // Binary mode and the stream buffer iterators hand over each byte unchanged, with whitespace
    // and line ends intact.
    std::ifstream in(written, std::ios::binary);
    onDisk.assign(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(onDisk, again) << "the same content builds the same bytes";
}
