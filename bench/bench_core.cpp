// The per-frame cost of the core's idle timers: every level registers a few dozen (blinking eyes,
// swaying props), and each frame visits all of them.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/App.h"
#include "core/MgrTool.h"
#include "platform/assets/Resources.h"
#include "platform/engine/Engine.h"
#include "platform/object/SceneObject.h"
#include "platform/settings/Settings.h"

namespace {

using namespace dino;

void BM_IdleTimerStep(benchmark::State& state) {
    Settings::Open({});  // in memory: the root's first-run check writes a key
    Resources::SetRoot(std::filesystem::path(DINO_SOURCE_DIR) / "assets/Resources");
    Engine engine;
    MgrTool* tool = App::MgrTool();
    if (!tool) {
        state.SkipWithError("no App template");
        return;
    }
    int fired = 0;
    for (int i = 0; i < state.range(0); ++i)
        tool->RandomMethod(
            *SceneObject::Create("Prop"), [&] { ++fired; }, 0.5f, 3);
    for (auto _ : state) engine.Frame(1.f / 60);
    state.counters["fired/frame"] = benchmark::Counter(fired, benchmark::Counter::kAvgIterations);
    Settings::Close();
}
BENCHMARK(BM_IdleTimerStep)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
