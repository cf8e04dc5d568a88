/*
 * Checks how template copies are created, placed, read for a sprite and removed again, and what
 * callers get when a template is missing or a scene change comes first. Several tests run in two
 * builds: Resource, where Create calls back before it returns, and Bundle, where it calls back on
 * a later frame. A test makes a request, steps the game by hand until the callback has filled a
 * local variable, then inspects the scene and the log.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "CoreScripts.h"
#include "core/App.h"
#include "core/MgrLevel.h"
#include "core/MgrPrefab.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Scene.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"

namespace dino::test {
namespace {

// SetUp leaves a Resource game running, so a test calls Build itself only to switch builds or to
// begin a loop pass with a new game. The manager pointer is fetched after Start each time, so it
// belongs to the game just started.
class MgrPrefabTest : public CoreTest {
  protected:
    // A game in the given build with the template's bundle packed.
    void Build(const std::string& assets) {
        Start(assets);
        PackTemplateBundle("prop_load");
        prefabs = App::MgrPrefab();
    }
    void SetUp() override { Build("Resource"); }
    MgrPrefab* prefabs = nullptr;
};

// The handle gets the copy awake and placed, before Create returns from the resources and on a later
// frame from a bundle.
TEST_F(MgrPrefabTest, CreateTimingInBothBuilds) {
    for (const char* assets : {"Resource", "Bundle"}) {
        Build(assets);
        const bool bundle = std::string(assets) == "Bundle";
        SceneObject* got = nullptr;
        // Both flags begin with the value that fails, so a callback that never writes them is
        // noticed. A missing probe would set both to false, and the check on woke catches that
        // case.
        bool woke = false, started = true;
        prefabs->Create(nullptr, "prop_load", [&](SceneObject* go) {
            got = go;
            auto* probe = go->GetComponent<CoreProbe>();
            woke = probe && probe->woke;
            started = probe && probe->started;
        });
        // No frame has been stepped yet, so this separates the two builds: the copy is already
        // here from the resources and still absent from a bundle.
        EXPECT_EQ(got != nullptr, !bundle) << assets;
        ASSERT_TRUE(StepUntil([&] { return got != nullptr; }, 2)) << assets;
        EXPECT_TRUE(woke) << assets;
        EXPECT_FALSE(started) << assets << ": its first frame is still to come";
        EXPECT_EQ(got->name(), "prop_load(Clone)");
        EXPECT_EQ(got->scene(), &World::current->activeScene());
    }
}

// The same vector is passed with and without a parent. The parent is both moved and scaled, so a
// position wrongly taken as world space gives different numbers.
TEST_F(MgrPrefabTest, ParentMeansLocalPositionNoParentMeansWorld) {
    for (const char* assets : {"Resource", "Bundle"}) {
        Build(assets);
        SceneObject* parent = SceneObject::Create("Tree");
        parent->transform().setPosition({10, 0, 0});
        parent->transform().setLocalScale({4, 4, 1});
        SceneObject* under = nullptr;
        SceneObject* free = nullptr;
        prefabs->Create(parent, "prop_load", Vector3{1, 2, 0}, [&](SceneObject* go) { under = go; });
        prefabs->Create("prop_load", Vector3{1, 2, 0}, [&](SceneObject* go) { free = go; });
        ASSERT_TRUE(StepUntil([&] { return under && free; }, 2)) << assets;
        EXPECT_EQ(under->transform().parent(), &parent->transform());
        EXPECT_EQ(under->transform().localPosition(), (Vector3{1, 2, 0})) << assets;
        // The local position goes through the parent's scale and offset: x is 10 + 4 * 1 = 14 and
        // y is 4 * 2 = 8.
        EXPECT_EQ(under->transform().position(), (Vector3{14, 8, 0})) << assets;
        // The world scale stays 2 under a parent scaled by 4, so the copy's local scale has to
        // become 0.5 on x and y.
        EXPECT_EQ(under->transform().lossyScale(), (Vector3{2, 2, 1}))
            << assets << ": keeps the copy's world scale";
        EXPECT_EQ(free->transform().parent(), nullptr);
        EXPECT_EQ(free->transform().position(), (Vector3{1, 2, 0})) << assets;
    }
}

TEST_F(MgrPrefabTest, MissingTemplateCreatesNothing) {
    for (const char* assets : {"Resource", "Bundle"}) {
        Build(assets);
        int calls = 0;
        // The count is taken before the request and compared as a difference, so errors logged
        // earlier under this name do not matter.
        const int errors = log.Count(LogLevel::Error, "no_such_load");
        prefabs->Create(nullptr, "no_such_load", [&](SceneObject*) { ++calls; });
        // The frames give a late bundle answer the time to arrive; without them, zero calls would
        // prove nothing in that build.
        game->StepFrames(5);
        EXPECT_EQ(calls, 0) << assets;
        EXPECT_EQ(log.Count(LogLevel::Error, "no_such_load"), errors + 1) << assets;
        EXPECT_EQ(SceneObject::Find("no_such_load(Clone)"), nullptr);
    }
}

// Unlike Create, PreLoad also calls back for a missing template, with null, so its callers have to
// test the pointer. Neither request leaves a copy in the scene.
TEST_F(MgrPrefabTest, PreLoadGivesTheTemplateOrNothing) {
    std::vector<std::shared_ptr<Template>> got;
    prefabs->PreLoad("prop_load", [&](std::shared_ptr<Template> t) { got.push_back(t); });
    prefabs->PreLoad("no_such_load", [&](std::shared_ptr<Template> t) { got.push_back(t); });
    // Both answers are in before any frame has run, and they keep the order of the requests.
    ASSERT_EQ(got.size(), 2u);
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0]->root().name(), "prop_load");
    EXPECT_EQ(got[1], nullptr);
    EXPECT_EQ(SceneObject::Find("prop_load(Clone)"), nullptr);
}

TEST_F(MgrPrefabTest, CreateSpriteKeepsNoInstance) {
    for (const char* assets : {"Resource", "Bundle"}) {
        Build(assets);
        std::shared_ptr<Sprite> sprite;
        prefabs->CreateSprite("prop_load", [&](std::shared_ptr<Sprite> s) { sprite = s; });
        ASSERT_TRUE(StepUntil([&] { return sprite != nullptr; }, 2)) << assets;
        EXPECT_EQ(sprite->path(), "Textures/dot");
        EXPECT_EQ(sprite->texture()->width(), 4);
        // A copy made only to read its sprite may last until the end of the frame, so one frame
        // passes before the count.
        game->StepFrames(1);
        int copies = 0;
        // Adds one for each root with the clone's name. Only roots are visited, so a copy placed
        // under a parent would not be counted.
        World::current->ForEachRoot([&](SceneObject& o) { copies += o.name() == "prop_load(Clone)"; });
        EXPECT_EQ(copies, 0) << assets;
    }
    // A template without a sprite renderer gives nothing.
    Build("Resource");
    resources.Write("Prefabs/plain.prefab.json", R"({ "name": "plain" })");
    int calls = 0;
    prefabs->CreateSprite("plain", [&](std::shared_ptr<Sprite>) { ++calls; });
    game->StepFrames(2);
    EXPECT_EQ(calls, 0);
}

// Releasing the object also releases what only it held (here a sound clip), once the object is gone.
TEST_F(MgrPrefabTest, UnloadRemovesTheObjectAndWhatOnlyItHeld) {
    for (bool immediate : {false, true}) {
        Build("Resource");
        SceneObject* go = nullptr;
        prefabs->Create(nullptr, "prop_load", [&](SceneObject* g) { go = g; });
        ASSERT_NE(go, nullptr);
        // A weak pointer, since a shared one in the test would itself keep the clip alive and the
        // expiry checks below could not pass.
        std::weak_ptr<AudioClip> clip = go->GetComponent<AudioSource>()->clip;
        ASSERT_FALSE(clip.expired());
        // The Ref turns false once the object is destroyed, which lets the test ask about it
        // without touching the raw pointer.
        Ref<SceneObject> ref = go;
        if (immediate) {
            prefabs->UnloadImmediate(go, 0);
            EXPECT_FALSE(ref);
            game->StepFrames(1);  // the mixer lets go of the voice at its next mix
            EXPECT_TRUE(clip.expired());
        } else {
            prefabs->Unload(go, 0);
            EXPECT_TRUE(ref) << "removed at the end of the frame";
            game->StepFrames(1);
            EXPECT_FALSE(ref);
            // This path needs two frames: the object goes at the end of the first, and only the
            // mix after that drops the voice and its clip.
            game->StepFrames(1);
            EXPECT_TRUE(clip.expired());
        }
    }
}

// The first half shows that a 0.5 s delay really removes the copy: it is there after 0.45 s and
// gone after 0.55 s. The second half starts the same delay and changes the level before it ends.
TEST_F(MgrPrefabTest, DelayedUnloadIsCancelledByALevelChange) {
    SceneObject* go = nullptr;
    prefabs->Create(nullptr, "prop_load", [&](SceneObject* g) { go = g; });
    Ref<SceneObject> ref = go;
    prefabs->Unload(go, 0.5f);
    game->StepSeconds(0.45f);
    EXPECT_TRUE(ref);
    game->StepSeconds(0.1f);
    EXPECT_FALSE(ref);

    // A persistent copy: only the cancellation keeps it.
    prefabs->Create(nullptr, "prop_load", [&](SceneObject* g) { go = g; });
    // An ordinary copy would go away with its level, and the test could not tell that from the
    // delayed unload.
    DontDestroyOnLoad(*go);
    ref = go;
    prefabs->UnloadImmediate(go, 0.5f);
    ASSERT_TRUE(App::MgrLevel()->Load("levelb", 0, LoadType::Default));
    // One second is twice the delay, so an unload that was still pending would have run by now.
    game->StepSeconds(1);
    ASSERT_EQ(ActiveScene(), "levelb");
    EXPECT_TRUE(ref);
}

TEST_F(MgrPrefabTest, BundleDeliveryAfterASceneChangeIsDropped) {
    Build("Bundle");
    int calls = 0;
    prefabs->Create(nullptr, "prop_load", [&](SceneObject*) { ++calls; });
    std::string error;
    // The scene is switched directly, not through MgrLevel, and before any frame is stepped, so
    // the bundle request is still open when its scene goes away.
    ASSERT_TRUE(game->scenes().LoadSceneNow("levelb", &error)) << error;
    game->StepFrames(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(SceneObject::Find("prop_load(Clone)"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Info, "arrived after a scene change"), 1);
}

TEST_F(MgrPrefabTest, BundleNamesOfTemplateNames) {
    // Letters, digits and the signs _ . ~ - stay as they are, and a space becomes a plus. The
    // other bytes shown turn into two upper-case hex digits with no percent sign: / is 2F and & is
    // 26. Encoding goes byte by byte, so a two-byte UTF-8 letter gives four digits.
    const std::pair<const char*, const char*> cases[] = {{"player_jumpdown_load", "player_jumpdown_load"},
                                                         {"big tree", "big+tree"},
                                                         {"a/b&c", "a2Fb26c"},
                                                         {"\xC3\xA9t\xC3\xA9", "C3A9tC3A9"},
                                                         {"v1.2~x-y", "v1.2~x-y"}};
    for (auto [name, bundle] : cases) EXPECT_EQ(MgrPrefab::BundleNameOf(name), bundle) << name;
}

TEST_F(MgrPrefabTest, NumberGateUnderTheUiRoot) {
    // With no UI root to hang the gate on, the call returns null and logs an error.
    EXPECT_EQ(prefabs->CreateNumLockView([] {}), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "no UI root"), 1);

    SceneObject* uiRoot = SceneObject::Create("UI Root");
    // A layer and a position that differ from the defaults show that the gate takes over the
    // root's layer and is placed relative to the root, not at the world origin.
    uiRoot->setLayer(5);
    uiRoot->transform().setPosition({100, 0, 0});
    MgrPrefab::SetUiRootFinder([uiRoot] { return uiRoot; });
    int opened = 0;
    SceneObject* gate = prefabs->CreateNumLockView([&] { ++opened; });
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->transform().parent(), &uiRoot->transform());
    EXPECT_EQ(gate->layer(), 5);
    EXPECT_EQ(gate->transform().localPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(gate->transform().localScale(), (Vector3{1, 1, 1}));
    auto* fake = gate->GetComponent<FakeGate>();
    ASSERT_TRUE(fake && fake->onSuccess);
    // Calling the handler by hand plays the part of a solved gate and has to reach the callback
    // given to CreateNumLockView.
    fake->onSuccess();
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace dino::test
