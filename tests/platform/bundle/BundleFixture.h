/*
 * Gives the bundle tests a fresh engine with asset loading and scenes, and points the global
 * Resources root at a temporary folder for the length of one test. Tests usually build options,
 * turn them into bytes with Pack and load those with Open. The resource root and cache are shared
 * by the whole process, so SetUp remembers the old root and TearDown puts it back.
 */
#pragma once
// A small resources folder (a template with a nested template, a blob and a text; a scene that
// places the template) and bundles packed from it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../assets/TestAssets.h"
#include "platform/assets/AssetLoadModule.h"
#include "platform/assets/Resources.h"
#include "platform/bundle/AssetBundle.h"
#include "platform/bundle/BundlePacker.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"

namespace dino::test {

class BundleFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterBlobLoader();
        // Has to be read before SetRoot replaces it, since TearDown restores this value.
        oldRoot = Resources::root();
        Resources::SetRoot(res.path());
        Resources::ClearCache();
        engine.AddModule(std::make_unique<AssetLoadModule>());
        // The engine takes ownership of the module; `scenes` only borrows it.
        scenes = &engine.AddModule(std::make_unique<SceneManager>());
        res.Write("Textures/big.blob", std::string(5000, 'b'));
        res.Write("Textures/unused.blob", "not referred to by anything");
        res.Write("Jsons/config.json", R"({"speed": 2})");
        res.Write("Prefabs/nested.prefab.json", R"({ "name": "nested",
            "components": [ { "type": "Holder", "_Blob": "Textures/big" } ] })");
        res.Write("Prefabs/egg.prefab.json", R"({ "name": "egg",
            // comments are allowed in data files
            "components": [ { "type": "Holder", "_Blob": "Textures/big", "_Text": "Jsons/config",
                              "_Nested": "Prefabs/nested" } ],
            "children": [ { "name": "shell" } ] })");
        // The scene file lies outside the resources folder, so it reaches a bundle through its own
        // option and not as a resource path.
        sceneFile = sceneDir.Write("island.scene.json", R"({ "objects": [
            { "name": "sun", "components": [ { "type": "Holder", "_Text": "Jsons/config" } ] },
            { "template": "Prefabs/egg", "name": "egg", "position": [3, 1] } ] })");
    }
    void TearDown() override {
        Resources::ClearCache();
        Resources::SetRoot(oldRoot);
    }

    BundlePackOptions TemplateOptions(std::string path = "Prefabs/egg") const {
        return {.resources = res.path(), .templatePath = std::move(path)};
    }
    BundlePackOptions SceneOptions() const { return {.resources = res.path(), .sceneFile = sceneFile}; }

    std::vector<uint8_t> Pack(const BundlePackOptions& o) const {
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(BundlePacker::Build(o, bytes, error)) << error;
        return bytes;
    }
    // A failed load is recorded but does not stop the test, and null is returned, so callers
    // assert on the result before using it.
    std::shared_ptr<AssetBundle> Open(const std::vector<uint8_t>& bytes,
                                      const std::string& label = "egg.dinobnd") {
        std::string error;
        auto b = AssetBundle::LoadFromMemory(bytes, label, &error);
        EXPECT_TRUE(b) << error;
        return b;
    }
    // Points the resources at an empty folder: whatever still loads came from a bundle.
    void HideResources() {
        Resources::ClearCache();
        Resources::SetRoot(empty.path());
    }

    // Declared first and therefore destroyed last, after the temporary folders below.
    Engine engine;
    SceneManager* scenes = nullptr;
    TempDir res;
    TempDir empty;
    TempDir sceneDir;
    std::filesystem::path sceneFile;
    std::filesystem::path oldRoot;
};

}  // namespace dino::test
