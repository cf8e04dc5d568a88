/*
 * Covers bundles built with the `packaged` option, which names a resources folder the game already
 * has. First the entry lists are compared for different packages, then such thin bundles are
 * loaded while the fixture's resources stay in place to supply the references. Unlike the tests
 * for self-contained bundles, these must not hide the resources, as the bundle alone is not
 * enough.
 */
#include <algorithm>

#include "BundleFixture.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Template.h"

using namespace dino;
using namespace dino::test;

// Bundles packed against the packaged resources leave out what those hold and read it from there.

namespace {
class PackagedBundleTest : public BundleFixture {
  protected:
    // Returns the paths the packer would list: the main asset stays in front and the rest is
    // sorted, so expectations need not know the packer's order.
    std::vector<std::string> Entries(const BundlePackOptions& o) {
        BundleManifest m;
        std::vector<ZipArchive::Entry> files;
        std::string error;
        EXPECT_TRUE(BundlePacker::Collect(o, m, files, error)) << error;
        EXPECT_EQ(files.size(), m.entries.size()) << "the archive holds what the manifest lists";
        std::vector<std::string> paths;
        for (auto& e : m.entries) paths.push_back(e.path);
        // With an empty list, begin() + 1 would lie past the end, so the offset drops to 0.
        std::sort(paths.begin() + (paths.empty() ? 0 : 1), paths.end());
        return paths;
    }
};
}  // namespace

TEST_F(PackagedBundleTest, CarriesOnlyWhatThePackageLacksOrHoldsOtherwise) {
    TempDir package;
    // Write is called first because it creates the file's folder and returns its path; the empty
    // file it leaves there is why the copy must be allowed to overwrite. The result equals the
    // build's nested template byte for byte.
    std::filesystem::copy_file(res.path() / "Prefabs/nested.prefab.json",
                               package.Write("Prefabs/nested.prefab.json", ""),
                               std::filesystem::copy_options::overwrite_existing);
    package.Write("Textures/big.blob", std::string(5000, 'c'));  // an older picture than the build's
    // Jsons/config is not packaged at all.
    struct Case {
        const char* what;
        std::filesystem::path packaged;
        std::vector<std::string> entries;
    } cases[] = {
        {"self-contained", {}, {"Prefabs/egg", "Jsons/config", "Prefabs/nested", "Textures/big"}},
        {"everything packaged", res.path(), {"Prefabs/egg"}},
        {"partly packaged", package.path(), {"Prefabs/egg", "Jsons/config", "Textures/big"}},
    };
    for (const Case& c : cases) {
        BundlePackOptions o = TemplateOptions();
        o.packaged = c.packaged;
        EXPECT_EQ(Entries(o), c.entries) << c.what;
    }
    BundlePackOptions scene = SceneOptions();
    scene.packaged = res.path();
    EXPECT_EQ(Entries(scene), std::vector<std::string>{"island"}) << "the scene alone";
}

TEST_F(PackagedBundleTest, TemplateLoadsWithItsReferencesFromThePackage) {
    BundlePackOptions o = TemplateOptions();
    o.packaged = res.path();
    auto b = Open(Pack(o));
    ASSERT_TRUE(b);
    auto egg = b->LoadAsset<Template>("egg");
    ASSERT_TRUE(egg);
    auto* holder = egg->root().GetComponent<Holder>();
    ASSERT_TRUE(holder && holder->_Blob && holder->_Nested && holder->_Text);
    // Compares pointers, not contents: the reference must lead to the very object Resources hands
    // out, so the blob is not held twice. The nested template, also read from the package, has to
    // share it.
    EXPECT_EQ(holder->_Blob, Resources::Load<Blob>("Textures/big")) << "the packaged blob itself";
    EXPECT_EQ(holder->_Nested->root().GetComponent<Holder>()->_Blob, holder->_Blob);
    EXPECT_EQ(holder->_Text->text(), R"({"speed": 2})");
    SceneObject* copy = Instantiate(*egg);
    EXPECT_EQ(copy->GetComponent<Holder>()->_Blob->bytes.size(), 5000u);
}

TEST_F(PackagedBundleTest, SceneLoadsByNameWithItsReferencesFromThePackage) {
    BundlePackOptions o = SceneOptions();
    o.packaged = res.path();
    auto b = Open(Pack(o), "island.dinobnd");
    ASSERT_TRUE(b);
    ASSERT_TRUE(scenes->LoadScene("island"));
    // The scene is looked at only after a frame has run.
    engine.RunFrames(1);
    EXPECT_EQ(scenes->activeSceneName(), "island");
    SceneObject* egg = SceneObject::Find("egg");
    ASSERT_TRUE(egg);
    auto* holder = egg->GetComponent<Holder>();
    ASSERT_TRUE(holder && holder->_Blob);
    EXPECT_EQ(holder->_Blob, Resources::Load<Blob>("Textures/big"));
    EXPECT_EQ(SceneObject::Find("sun")->GetComponent<Holder>()->_Text->text(), R"({"speed": 2})");
}

// A wrong path has to stop the build. If it passed for an empty package, the result would quietly
// be a full bundle.
TEST_F(PackagedBundleTest, APackagedFolderThatIsNotThereIsRefused) {
    BundlePackOptions o = TemplateOptions();
    o.packaged = res.path() / "missing";
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(BundlePacker::Build(o, bytes, error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}
