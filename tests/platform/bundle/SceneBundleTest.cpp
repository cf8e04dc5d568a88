/*
 * Follows a scene bundle through its life: opening it makes the scene loadable by name and mounts
 * its assets, unloading it withdraws the scene, and dropping the last reference ends the mount.
 * Tests call HideResources where an asset could otherwise come from the resources folder and hide
 * a mistake. Each test must keep its bundle pointer for as long as it expects the bundle to
 * answer.
 */
#include "BundleFixture.h"
#include "platform/assets/AssetResolver.h"
#include "platform/object/Scene.h"
#include "platform/object/SceneObject.h"

using namespace dino;
using namespace dino::test;

namespace {
class SceneBundleTest : public BundleFixture {};
}  // namespace

TEST_F(SceneBundleTest, SceneLoadsByNameFromTheBundleWithTheBundlesAssets) {
    auto b = Open(Pack(SceneOptions()), "island.dinobnd");
    ASSERT_TRUE(b);
    HideResources();
    EXPECT_TRUE(scenes->HasScene("island"));
    ASSERT_TRUE(scenes->LoadScene("island"));
    engine.RunFrames(1);
    EXPECT_EQ(scenes->activeSceneName(), "island");
    SceneObject* egg = SceneObject::Find("egg");
    ASSERT_TRUE(egg);
    // The scene file gives only [3, 1]; the missing third coordinate becomes 0.
    EXPECT_EQ(egg->transform().position(), (Vector3{3, 1, 0}));
    auto* holder = egg->GetComponent<Holder>();
    ASSERT_TRUE(holder && holder->_Blob);
    EXPECT_EQ(holder->_Blob, b->LoadAsset<Blob>("Textures/big"));
    EXPECT_EQ(SceneObject::Find("sun")->GetComponent<Holder>()->_Text->text(), R"({"speed": 2})");
    // An empty cache shows that no asset was fetched through Resources on the way.
    EXPECT_EQ(Resources::cachedCount(), 0u);
}

TEST_F(SceneBundleTest, AsyncSceneLoadReadsFromTheBundle) {
    auto b = Open(Pack(SceneOptions()), "island.dinobnd");
    ASSERT_TRUE(b);
    HideResources();
    auto op = scenes->LoadSceneAsync("island");
    // The limit of five frames turns a load that never finishes into a failed assertion instead of
    // an endless loop.
    for (int i = 0; i < 5 && !op->isDone(); ++i) engine.RunFrames(1);
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(op->error().empty()) << op->error();
    EXPECT_TRUE(SceneObject::Find("egg"));
}

TEST_F(SceneBundleTest, UnloadWithdrawsTheSceneButKeepsTheLoadedOne) {
    auto b = Open(Pack(SceneOptions()), "island.dinobnd");
    ASSERT_TRUE(b);
    scenes->LoadScene("island");
    engine.RunFrames(1);
    // With false, the objects already loaded stay alive, so the running scene keeps its blob while
    // the name "island" can no longer be loaded.
    b->Unload(false);
    EXPECT_FALSE(scenes->HasScene("island"));
    SceneObject* egg = SceneObject::Find("egg");
    ASSERT_TRUE(egg);
    EXPECT_EQ(egg->GetComponent<Holder>()->_Blob->bytes.size(), 5000u) << "assets of the running scene stay";
    // Created only now, so that it counts just the one error of the refused load.
    LogCapture log;
    EXPECT_FALSE(scenes->LoadScene("island"));
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(SceneBundleTest, MountEndsWithTheBundle) {
    auto b = Open(Pack(SceneOptions()), "island.dinobnd");
    ASSERT_TRUE(b);
    std::string error;
    // The full path and the short name must lead to the same object, whether asked through the
    // resolver or the bundle.
    EXPECT_EQ(AssetResolver::Resolve<Blob>("Textures/big", error), b->LoadAsset<Blob>("big"));
    b.reset();
    // The resources folder has a Textures/big of its own, which would answer in place of the
    // bundle if it stayed visible.
    HideResources();
    EXPECT_FALSE(AssetResolver::Resolve<Blob>("Textures/big", error)) << "nothing answers for a gone bundle";
}
