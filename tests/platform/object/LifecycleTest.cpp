/*
 * Pins down when script hooks run and when destroyed objects really go away. Probe scripts append
 * "id.Hook" lines to one global log, and the tests compare that log, or its first or last line,
 * after running a set number of frames. Handles of type Ref show the other half: they do not keep
 * their target alive and turn empty once it is destroyed. Tests that care only about a later phase
 * clear the log in between, so the order of clearing, acting and running frames matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/object/Scene.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"

using namespace dino;

namespace {
std::vector<std::string> gLog;

struct Probe : Script {
    std::string id = "p";
    void Awake() override { gLog.push_back(id + ".Awake"); }
    void OnEnable() override { gLog.push_back(id + ".OnEnable"); }
    void Start() override { gLog.push_back(id + ".Start"); }
    void FixedUpdate() override { gLog.push_back(id + ".FixedUpdate"); }
    void Update() override { gLog.push_back(id + ".Update"); }
    void LateUpdate() override { gLog.push_back(id + ".LateUpdate"); }
    void OnDisable() override { gLog.push_back(id + ".OnDisable"); }
    void OnDestroy() override { gLog.push_back(id + ".OnDestroy"); }
};

// The cast back to Probe holds because the component handed over was built as a Probe just above.
Probe* AddProbe(SceneObject* o, std::string id) {
    auto p = std::make_unique<Probe>();
    p->id = std::move(id);  // before attaching: attaching an active object wakes it at once
    return static_cast<Probe*>(o->AddComponent(std::move(p)));
}

class Lifecycle : public ::testing::Test {
  protected:
    // The log is global and outlives the fixture, so without this, lines from one test would show
    // up in the next.
    void SetUp() override { gLog.clear(); }
    // 0.02 s frames: exactly one physics step per frame.
    Engine engine{EngineOptions{.fixedFrameDelta = 0.02f}};
};
}  // namespace

TEST_F(Lifecycle, AwakeAndEnableAtCreationStartBeforeFirstStep) {
    auto* o = SceneObject::Create("o");
    AddProbe(o, "a");
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    gLog.clear();
    engine.RunFrames(2);
    // Start appears once, ahead of the first FixedUpdate, and the second frame goes straight to
    // the steps.
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate",
                                              "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
    auto* parent = SceneObject::Create("parent");
    parent->SetActive(false);
    auto* child = SceneObject::Create("child", parent);
    AddProbe(child, "c");
    engine.RunFrames(1);
    EXPECT_TRUE(gLog.empty());
    // The child's own flag stays on; only the combined state, which takes the parent into account,
    // is off. That is why activating the parent alone is enough to wake the child below.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    gLog.clear();
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"})) << "Awake runs once";
}

TEST_F(Lifecycle, DisabledScriptIsAwokenButGetsNoSteps) {
    auto* o = SceneObject::Create("o");
    auto holder = std::make_unique<Probe>();
    holder->id = "d";
    // Disabled before it is attached, because attaching to an active object would otherwise log
    // OnEnable at once. Awake still runs, since it depends on the object being active and not on
    // the script being enabled.
    holder->setEnabled(false);
    o->AddComponent(std::move(holder));
    engine.RunFrames(2);
    EXPECT_EQ(gLog, (std::vector<std::string>{"d.Awake"}));
}

TEST_F(Lifecycle, ScriptCreatedDuringUpdateStepsFromTheNextFrame) {
    struct Spawner : Script {
        bool done = false;
        void Update() override {
            // Without the flag each further frame would spawn another probe and add its Awake and
            // OnEnable to the log.
            if (done) return;
            done = true;
            AddProbe(SceneObject::Create("late"), "late");
        }
    };
    SceneObject::Create("s")->AddComponent<Spawner>();
    engine.RunFrames(1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    gLog.clear();
    engine.RunFrames(1);
    EXPECT_EQ(gLog.front(), "late.Start");
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrame) {
    struct Killer : Script {
        Ref<SceneObject> victim;
        bool seenAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            Destroy(victim.get());
            // Read right after the Destroy call in the same Update: the handle must still be set,
            // as the victim is only queued.
            seenAfterDestroy = static_cast<bool>(victim);
        }
    };
    auto* v = SceneObject::Create("victim");
    AddProbe(v, "v");
    auto* k = SceneObject::Create("k")->AddComponent<Killer>();
    k->victim = v;
    Ref<SceneObject> ref = v;
    engine.RunFrames(1);
    EXPECT_TRUE(k->seenAfterDestroy) << "the object lives until the end of the frame";
    EXPECT_FALSE(ref);
    EXPECT_EQ(gLog.back(), "v.OnDestroy");
}

TEST_F(Lifecycle, DestroyAfterDelayUsesScaledTime) {
    auto* o = SceneObject::Create("o");
    Ref<SceneObject> ref = o;
    Destroy(o, 0.5f);
    // Leaves 0.02 s of the 0.5 s delay. The paused second adds nothing to it, and the last 0.04 s
    // brings the scaled clock to 0.52 s, past the deadline.
    engine.RunSeconds(0.48f);
    EXPECT_TRUE(ref);
    Time::setTimeScale(0);
    engine.RunSeconds(1);
    EXPECT_TRUE(ref) << "paused clock: the delay does not run out";
    Time::setTimeScale(1);
    engine.RunSeconds(0.04f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyImmediateDestroysChildrenAndExpiresHandles) {
    auto* root = SceneObject::Create("root");
    auto* child = SceneObject::Create("child", root);
    Ref<SceneObject> childRef = child;
    Ref<Probe> probe = AddProbe(child, "c");
    Ref<Transform> t = &child->transform();
    // No frame is run after this, so the handles to the child, its script and its transform must
    // all expire, and OnDestroy must be logged, before the call returns.
    DestroyImmediate(root);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(t);
    // An expired handle must also compare equal to null, besides testing false in a condition.
    EXPECT_TRUE(probe == nullptr);
    EXPECT_EQ(gLog.back(), "c.OnDestroy");
}

TEST_F(Lifecycle, DestroyComponentKeepsObject) {
    auto* o = SceneObject::Create("o");
    Ref<Probe> p = AddProbe(o, "p");
    Destroy(p.get());
    engine.RunFrames(1);
    EXPECT_FALSE(p);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(o->components().size(), 1u);
}

TEST_F(Lifecycle, DeactivationDuringUpdateStopsLaterScriptsThisFrame) {
    struct Deactivator : Script {
        Ref<SceneObject> target;
        void Update() override {
            if (target) target->SetActive(false);
        }
    };
    auto* victim = SceneObject::Create("victim");
    auto* d = SceneObject::Create("d")->AddComponent<Deactivator>();
    // The victim was created first, so this moves the deactivator ahead of it among the roots.
    d->transform().SetSiblingIndex(0);
    // The victim's probe is registered after the deactivator, so it would run later in the frame.
    AddProbe(victim, "v");
    d->target = victim;
    engine.RunFrames(1);
    // The fixed step comes before Update, so it is still logged. OnDisable follows from the
    // deactivator's Update, and the victim's own Update and LateUpdate must be missing.
    std::vector<std::string> expect{"v.Awake", "v.OnEnable", "v.Start", "v.FixedUpdate", "v.OnDisable"};
    EXPECT_EQ(gLog, expect);
}

TEST_F(Lifecycle, HandlesOfRecycledSlotsStayEmpty) {
    Ref<SceneObject> old = SceneObject::Create("a");
    DestroyImmediate(old.get());
    // If the new object takes over the place the destroyed one held, the old handle must still
    // stay empty and not start pointing to the newcomer.
    Ref<SceneObject> fresh = SceneObject::Create("b");
    EXPECT_FALSE(old);
    EXPECT_TRUE(fresh);
    EXPECT_EQ(fresh->name(), "b");
}

TEST_F(Lifecycle, PersistentObjectsSurviveSceneReplacement) {
    auto* keep = SceneObject::Create("keep");
    DontDestroyOnLoad(*keep);
    Ref<SceneObject> gone = SceneObject::Create("gone");
    // Replacing the scene destroys what belongs to the old one at once, with no frame run. The
    // kept object must be the very same instance afterwards, which the pointer comparison checks.
    engine.world().ReplaceActiveScene(std::make_unique<Scene>("next"), {});
    EXPECT_FALSE(gone);
    EXPECT_EQ(SceneObject::Find("keep"), keep);
    EXPECT_EQ(engine.world().activeScene().name(), "next");
}

// Destroys queued in one frame are handled together: the OnDestroy hooks run once each, in the order
// asked for (a child queued before its parent included), the survivors keep their order, and a hook
// that destroys another queued object at once leaves nothing dangling.
TEST_F(Lifecycle, DestroysQueuedTogetherRunEachHookOnceInTheirOrder) {
    std::vector<SceneObject*> roots;
    for (const char* id : {"a", "b", "c", "d"}) {
        roots.push_back(SceneObject::Create(id));
        AddProbe(roots.back(), id);
    }
    SceneObject* child = SceneObject::Create("bc", roots[1]);
    AddProbe(child, "bc");
    struct Chain : Script {
        Ref<SceneObject> next;
        void OnDestroy() override {
            gLog.push_back("chain.OnDestroy");
            DestroyImmediate(next.get());
        }
    };
    auto* chain = SceneObject::Create("chain");
    chain->AddComponent<Chain>()->next = roots[3];
    const Ref<SceneObject> survivor(roots[2]);
    // Runs one frame first so the Start lines are out of the way before the log is cleared.
    engine.RunFrames(1);
    gLog.clear();

    // The child is queued ahead of its parent, so its hooks come first and must not run again when
    // the parent takes its children down.
    Destroy(child);
    Destroy(roots[1]);
    Destroy(roots[0]);
    Destroy(chain);
    Destroy(roots[3]);  // also destroyed at once by the chain's hook, before its turn
    engine.RunFrames(1);

    // Keeps only OnDisable and OnDestroy lines. The probes still step in the frame that ends with
    // the destroys, and those lines would clutter the comparison.
    std::erase_if(gLog, [](const std::string& line) { return line.find(".OnD") == std::string::npos; });
    // The lines of "d" come after "chain.OnDestroy" because that hook destroys it on the spot; its
    // own queued entry must then add nothing. The chain has no OnDisable line since its script
    // does not override that hook.
    EXPECT_EQ(gLog, (std::vector<std::string>{"bc.OnDisable", "bc.OnDestroy", "b.OnDisable", "b.OnDestroy",
                                              "a.OnDisable", "a.OnDestroy", "chain.OnDestroy", "d.OnDisable",
                                              "d.OnDestroy"}));
    ASSERT_TRUE(survivor);
    const auto& left = World::current->RootsOf(*survivor->scene());
    ASSERT_FALSE(left.empty());
    // The roots created after "c", namely "d" and the chain, are gone, so "c" must now be the last
    // one.
    EXPECT_EQ(left.back().get(), survivor.get()) << "the last root standing";
    for (const auto& r : left) EXPECT_NE(r->name(), "a");
}
