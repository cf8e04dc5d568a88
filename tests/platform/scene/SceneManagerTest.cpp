/*
 * Drives SceneManager through real scene files and counted engine frames. The fixture writes a
 * build list with two good scenes and a broken one, then starts in "one". The tests ask for a
 * switch, run frames and check the active scene's name, the objects left and the listener's
 * record. Immediate, end-of-frame and asynchronous loads are covered, along with what happens when
 * they overlap. Since requests take effect while frames run, the number of frames in each test
 * matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestTypes.h"
#include "platform/engine/Engine.h"
#include "platform/object/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Sequence.h"

using namespace dino;

namespace {
// The engine owns the manager and sm only points to it, so sm must not be used once the engine is
// gone.
class Scenes : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("dino-scenes-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "scenes.json") << R"({"scenes": ["one", "two", "broken"]})";
        std::ofstream(dir / "one.scene.json") << R"({"objects":[{"name":"InOne"}]})";
        std::ofstream(dir / "two.scene.json")
            << R"({"objects":[{"name":"InTwo","components":[{"type":"Walker"}]}]})";
        // Listed and present on disk, but with an unknown component type, so it fails when it is
        // read and not when it is looked up.
        std::ofstream(dir / "broken.scene.json") << R"({"objects":[{"components":[{"type":"Nope"}]}]})";
        sm = &engine.AddModule(std::make_unique<SceneManager>());
        std::string err;
        ASSERT_TRUE(sm->LoadBuildList(dir, &err)) << err;
        // Added before the first load, so "one" is always the first entry in loaded.
        sm->AddSceneLoadedListener([this](Scene& s) { loaded.push_back(s.name()); });
        ASSERT_TRUE(sm->LoadSceneNow("one"));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    Engine engine;
    SceneManager* sm = nullptr;
    std::filesystem::path dir;
    std::vector<std::string> loaded;
};
}  // namespace

TEST_F(Scenes, LoadSceneSwitchesAtTheEndOfTheFrameKeepingSurvivors) {
    auto* keep = SceneObject::Create("Keeper");
    // Without this mark Keeper would go with the old scene, as InOne does. The pointer comparison
    // below shows that the very same object is kept.
    DontDestroyOnLoad(*keep);
    ASSERT_TRUE(sm->LoadScene("two"));
    EXPECT_EQ(sm->activeSceneName(), "one") << "not before the frame ends";
    engine.RunFrames(1);
    EXPECT_EQ(sm->activeSceneName(), "two");
    EXPECT_EQ(SceneObject::Find("InOne"), nullptr);
    EXPECT_NE(SceneObject::Find("InTwo"), nullptr);
    EXPECT_EQ(SceneObject::Find("Keeper"), keep);
    EXPECT_EQ(loaded, (std::vector<std::string>{"one", "two"}));
}

// With activation withheld, progress stops at 0.9 however many frames pass. Allowing it lets the
// next frame do the switch.
TEST_F(Scenes, AsyncLoadHoldsActivationAt90Percent) {
    auto op = sm->LoadSceneAsync("two");
    op->allowSceneActivation = false;
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(sm->activeSceneName(), "one");
    op->allowSceneActivation = true;
    engine.RunFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->error().empty());
    EXPECT_EQ(sm->activeSceneName(), "two");
}

TEST_F(Scenes, SequencesAwaitAsyncLoads) {
    struct Loader : Script {
        bool after = false;
        Co Run() {
            auto op = SceneManager::current->LoadSceneAsync("two");
            co_await op;
            after = true;  // never reached: the loader's object belongs to the old scene
        }
    };
    auto* keeper = SceneObject::Create("k");
    DontDestroyOnLoad(*keeper);
    // Sits on an object that survives the switch, so its sequence is still there to be resumed. It
    // notes the active scene after the wait, which proves that the switch comes before the
    // sequence goes on.
    struct Persistent : Script {
        bool after = false;
        Co Run() {
            co_await SceneManager::current->LoadSceneAsync("two");
            after = SceneManager::current->activeSceneName() == "two";
        }
    };
    auto* p = keeper->AddComponent<Persistent>();
    p->StartSequence(p->Run());
    // Leaves frames for the read, the activation and the resumed sequence.
    engine.RunFrames(4);
    EXPECT_TRUE(p->after);
}

TEST_F(Scenes, BrokenOrUnknownScenesLeaveTheCurrentOneInPlace) {
    std::string err;
    EXPECT_FALSE(sm->LoadSceneNow("broken", &err));
    EXPECT_NE(err.find("broken.scene.json: objects[0].components[0].type: unknown type"), std::string::npos)
        << err;
    // "nowhere" is not in the build list, so the request itself is refused and no frame is needed.
    EXPECT_FALSE(sm->LoadScene("nowhere"));
    auto op = sm->LoadSceneAsync("broken");
    engine.RunFrames(2);
    // A failed load is done as well; only error() tells it from a finished one.
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->error().empty());
    EXPECT_EQ(sm->activeSceneName(), "one");
    EXPECT_NE(SceneObject::Find("InOne"), nullptr);
}

// A load still pending when another switch happens first would undo that switch later: it is dropped,
// whether it was held after its read or not read yet, and whether the switch was a LoadScene or
// another asynchronous load activating.
TEST_F(Scenes, PendingLoadsAreDroppedByAnEarlierSwitch) {
    // Both rounds share one fixture, so each first goes back to "one".
    for (bool byAsync : {false, true}) {
        SCOPED_TRACE(byAsync ? "overtaken by a load of its own" : "overtaken by LoadScene");
        ASSERT_TRUE(sm->LoadSceneNow("one"));
        auto held = sm->LoadSceneAsync("two");
        // Keeps this load in the state after its read, at 0.9, while the rest of the round
        // overtakes it.
        held->allowSceneActivation = false;
        engine.RunFrames(2);
        ASSERT_FLOAT_EQ(held->progress(), 0.9f);
        std::shared_ptr<SceneLoadOperation> first;
        if (byAsync) {
            first = sm->LoadSceneAsync("one");
            engine.RunFrames(1);  // read: it activates in the next frame
        }
        // Asked for right before the frame that switches, so it has not been read when it is
        // dropped.
        auto unread = sm->LoadSceneAsync("two");
        if (!byAsync) ASSERT_TRUE(sm->LoadScene("one"));
        engine.RunFrames(1);
        if (first) {
            EXPECT_TRUE(first->isDone());
            EXPECT_TRUE(first->error().empty()) << first->error();
        }
        for (const auto& op : {held, unread}) {
            EXPECT_TRUE(op->isDone());
            EXPECT_NE(op->error().find("dropped, \"one\" was switched to first"), std::string::npos)
                << op->error();
        }
        // Allowing activation now must not revive the load. The record is cleared so that a late
        // switch would show up in it.
        held->allowSceneActivation = true;
        loaded.clear();
        engine.RunFrames(2);
        EXPECT_EQ(sm->activeSceneName(), "one");
        EXPECT_TRUE(loaded.empty()) << "the dropped loads never switch";
    }
}

// A registered source (a scene bundle) stands in front of the packaged file only while it is there.
TEST_F(Scenes, RemovingASourceBringsBackThePackagedFile) {
    // The source supplies both the text and the name it goes by, and returns true for success. It
    // shares the name "two" with a packaged file.
    sm->AddSceneSource("two", [](std::string& text, std::string& fileName, std::string&) {
        text = R"({"objects":[{"name":"FromSource"}]})";
        fileName = "source";
        return true;
    });
    ASSERT_TRUE(sm->LoadSceneNow("two"));
    EXPECT_NE(SceneObject::Find("FromSource"), nullptr);
    sm->RemoveSceneSource("two");
    // Still known after the removal, because the build list names "two" and its file is there.
    ASSERT_TRUE(sm->HasScene("two"));
    std::string err;
    ASSERT_TRUE(sm->LoadSceneNow("two", &err)) << err;
    EXPECT_NE(SceneObject::Find("InTwo"), nullptr);
}
