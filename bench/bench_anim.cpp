// Cost of one frame of animation: N animators, each playing a looping clip of four curves on its
// object and a child (position, smooth rotation, stepped scale, child active flag), through the
// engine's frame. Target: 200 animators well under 0.2 ms per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationModule.h"
#include "platform/anim/AnimationParser.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/object/SceneObject.h"

using namespace dino;

namespace {

constexpr const char* kClip = R"({"length": 1.5, "loop": true, "curves": [
    {"property": "localPosition.x", "keys": [[0, 0], [0.5, 2], [1, 1], [1.5, 0]]},
    {"property": "localEulerAngles.z", "interpolation": "smooth", "keys": [[0, 0], [0.75, 30], [1.5, 0]]},
    {"property": "localScale.y", "interpolation": "step", "keys": [[0, 1], [0.25, 1.1], [0.5, 1], [1, 0.9]]},
    {"path": "Head", "property": "active", "keys": [[0, true], [1.2, false]]}
]})";

std::shared_ptr<AnimatorController> MakeController() {
    std::vector<std::string> errors;
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState("Idle", AnimationParser::ParseClip(kClip, "bench.anim.json", errors));
    ctrl->setDefaultState("Idle");
    return ctrl;
}

void BM_AnimateFrame(benchmark::State& state) {
    Engine engine;
    engine.AddModule(std::make_unique<AnimationModule>());
    auto ctrl = MakeController();
    for (int i = 0; i < state.range(0); ++i) {
        auto* obj = SceneObject::Create("Prop" + std::to_string(i));
        SceneObject::Create("Head", obj);
        auto a = std::make_unique<Animator>();
        a->runtimeAnimatorController = ctrl;
        a->speed = 0.5f + 0.01f * static_cast<float>(i % 50);  // spread the animators over the clip
        obj->AddComponent(std::move(a));
    }
    for (auto _ : state) engine.RunFrames(1);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimateFrame)->Arg(50)->Arg(200)->Arg(1000);

void BM_ParseClip(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::string> errors;
        benchmark::DoNotOptimize(AnimationParser::ParseClip(kClip, "bench.anim.json", errors));
    }
}
BENCHMARK(BM_ParseClip);

}  // namespace
