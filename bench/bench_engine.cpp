// Costs of the object model, copies, sequences and the frame loop.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/math/Random.h"
#include "platform/object/Scene.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/Instantiate.h"
#include "platform/time/Sequence.h"

namespace dino {

class BenchProp : public Script {
    DINO_COMPONENT(BenchProp)
  public:
    float _Speed = 1;
    int _Count = 0;
    Vector2 _Target;
    Ref<SceneObject> _Partner;
};

DINO_REGISTER(BenchProp, Script) {
    t.Field("_Speed", &BenchProp::_Speed);
    t.Field("_Count", &BenchProp::_Count);
    t.Field("_Target", &BenchProp::_Target);
    t.Field("_Partner", &BenchProp::_Partner);
}

namespace {

struct Empty : Script {
    void Update() override {}
    void FixedUpdate() override {}
    void LateUpdate() override {}
};

struct Waiter : Script {
    Co Wait(float s) { co_await WaitSeconds(s); }
};

void BM_CreateDestroy10k(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) SceneObject::Create("o");
        engine.world().ReplaceActiveScene(std::make_unique<Scene>("next"), {});
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_CreateDestroy10k)->Unit(benchmark::kMillisecond);

// A 200-object template: a root with 199 children, each with a script whose partner is its neighbour.
void BM_Instantiate200(benchmark::State& state) {
    Engine engine;
    auto root = std::make_unique<SceneObject>("Big");
    SceneObject* prev = root.get();
    for (int i = 0; i < 199; ++i) {
        auto* c = root->AddChildDetached(std::make_unique<SceneObject>("c" + std::to_string(i)));
        auto* p = static_cast<BenchProp*>(c->AttachDetached(std::make_unique<BenchProp>()));
        p->_Partner = prev;
        prev = c;
    }
    for (auto _ : state) {
        SceneObject* copy = Instantiate(*root);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        DestroyImmediate(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate200)->Unit(benchmark::kMicrosecond);

void BM_TenThousandSequences(benchmark::State& state) {
    Engine engine;
    auto* w = SceneObject::Create("w")->AddComponent<Waiter>();
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) w->StartSequence(w->Wait(Random::Range(0.f, 1.f)));
        while (w->runningSequenceCount() > 0) engine.Frame(1.f / 60.f);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandSequences)->Unit(benchmark::kMillisecond);

// N sequences that all finish in the same frame, against N = 1,000: linear growth is a tenfold
// time for 10,000 (items/s stays level); each drop scanning the list would make it a hundredfold.
void BM_SequencesFinishingTogether(benchmark::State& state) {
    Engine engine;
    auto* w = SceneObject::Create("w")->AddComponent<Waiter>();
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) w->StartSequence(w->Wait(0.01f));
        engine.Frame(1.f / 60.f);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SequencesFinishingTogether)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// N objects destroyed at the end of one frame, oldest first.
void BM_DestroyOldestFirst(benchmark::State& state) {
    Engine engine;
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<SceneObject*> made(n);
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& o : made) o = SceneObject::Create("o");
        state.ResumeTiming();
        for (SceneObject* o : made) Destroy(o);
        engine.Frame(1.f / 60.f);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}
BENCHMARK(BM_DestroyOldestFirst)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One frame's cost per sequence while 10,000 wait (none due).
void BM_FrameWith10kWaiting(benchmark::State& state) {
    Engine engine;
    auto* w = SceneObject::Create("w")->AddComponent<Waiter>();
    for (int i = 0; i < 10000; ++i) w->StartSequence(w->Wait(1e9f));
    for (auto _ : state) engine.Frame(1.f / 60.f);
}
BENCHMARK(BM_FrameWith10kWaiting)->Unit(benchmark::kMicrosecond);

void BM_Frame1000EmptyScripts(benchmark::State& state) {
    Engine engine{EngineOptions{.fixedFrameDelta = 0.02f}};  // one physics step per frame
    for (int i = 0; i < 1000; ++i) SceneObject::Create("s")->AddComponent<Empty>();
    engine.RunFrames(2);
    for (auto _ : state) engine.Frame(0.02f);
}
BENCHMARK(BM_Frame1000EmptyScripts)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dino
