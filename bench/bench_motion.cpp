// Costs of the tween module's step: 200 running tweens (the goal is under 0.05 ms per frame) and 200
// objects on looping paths.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/math/Color.h"
#include "platform/motion/Motion.h"
#include "platform/motion/TweenAlpha.h"
#include "platform/motion/TweenModule.h"
#include "platform/motion/TweenPosition.h"
#include "platform/motion/TweenScale.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"

namespace dino {

// A renderer stand-in with the reflected colour an alpha tween writes.
class BenchTint : public Component {
    DINO_COMPONENT(BenchTint)
  public:
    Color color;
};

DINO_REGISTER(BenchTint, Component) {
    t.Field("color", &BenchTint::color);
}

namespace {

constexpr int kCount = 200;
constexpr double kFrame = 1.0 / 60;

struct Stage {
    Engine engine;
    TweenModule* tweens = &engine.AddModule(std::make_unique<TweenModule>());
    // Only the tween step, the clocks advanced by hand.
    void Step() {
        engine.clock().time += kFrame;
        engine.clock().unscaledTime += kFrame;
        tweens->OnAfterUpdate();
    }
};

// Pulses, spins of scale and fades, none of which ends: every one of them works every frame.
void BM_TweenStep200(benchmark::State& state) {
    Stage s;
    for (int i = 0; i < kCount; ++i) {
        SceneObject* o = SceneObject::Create("tweened");
        Tweener* t = nullptr;
        switch (i % 3) {
            case 0:
                t = TweenPosition::Begin(*o, 1 + i * 0.01f, {3, 1, 0});
                break;
            case 1:
                t = TweenScale::Begin(*o, 0.6f, {1.2f, 1.2f, 1});
                break;
            default:
                o->AddComponent<BenchTint>();
                SceneObject::Create("child", o)->AddComponent<BenchTint>();
                t = TweenAlpha::Begin(*o, 0.8f, 0);
        }
        t->style = i % 2 ? TweenStyle::PingPong : TweenStyle::Loop;
        t->method = TweenMethod::EaseInOut;
    }
    for (auto _ : state) s.Step();
    state.counters["tweens"] = static_cast<double>(s.tweens->liveCount());
}
BENCHMARK(BM_TweenStep200)->Unit(benchmark::kMicrosecond);

void BM_PathStep200(benchmark::State& state) {
    Stage s;
    const std::vector<Vector3> path{{0, 0, 0}, {3, 2, 0}, {6, -1, 0}, {9, 3, 0}, {0, 0, 0}};
    for (int i = 0; i < kCount; ++i) {
        SceneObject* o = SceneObject::Create("mover");
        o->transform().setPosition({-2, static_cast<float>(i % 10), 0});
        Motion::MoveToPath(*o, path, 0,
                           {.ease = EaseType::Linear,
                            .loop = LoopType::Loop,
                            .speed = 2 + (i % 5) * 0.5f,
                            .orientToPath = true,
                            .moveToPath = true});
    }
    for (auto _ : state) s.Step();
}
BENCHMARK(BM_PathStep200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dino
