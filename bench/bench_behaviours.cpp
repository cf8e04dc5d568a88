// One frame of a level's worth of visibility-switched scenery while the camera pans across it:
// props whose animators run only on screen (through the relay) and probes switching groups of
// trees. Most frames nothing changes sides; the cost is the visibility pass plus the
// scripts that react when something does.
#include <benchmark/benchmark.h>

#include <memory>

#include "behaviours/AnimatorPlayAndStop.h"
#include "behaviours/VisibleRange.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "runtime/Runtime.h"

namespace {

using namespace dino;

SceneObject* Prop(const char* name, Vector3 at, SceneObject* parent = nullptr) {
    static const auto sprite = std::make_shared<Sprite>(Texture::Solid(Color::White(), 100, 100));
    SceneObject* go = SceneObject::Create(name, parent);
    go->transform().setPosition(at);
    go->AddComponent<SpriteRenderer>()->sprite = sprite;
    return go;
}

void BM_PanAcrossScenery(benchmark::State& state) {
    const int props = static_cast<int>(state.range(0));
    Engine engine{EngineOptions{.fixedFrameDelta = 0.02f, .seed = 1}};
    InstallRuntime(engine, RuntimeOptions{.headless = true});
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    // Spread over 400 units: the camera sees about 18 of them at a time.
    for (int i = 0; i < props; ++i) {
        const float x = 400.f * static_cast<float>(i) / static_cast<float>(props);
        SceneObject* p = Prop("Windmill", {x, 0, 0});
        p->AddComponent<Animator>();
        p->AddComponent<AnimatorPlayAndStop>();
        if (i % 4 == 0) {
            SceneObject* group = SceneObject::Create("Group");
            Prop("Tree", {x, 2, 0}, group);
            Prop("Probe", {x, 2, 0}, group)->AddComponent<VisibleRange>()->_Target = group;
        }
    }
    engine.RunFrames(2);
    float x = 0;
    for (auto _ : state) {
        x = x > 400 ? 0 : x + 0.2f;  // about 12 units a second at 60 frames
        cam->transform().setPosition({x, 0, -10});
        engine.Frame(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * props);
}
BENCHMARK(BM_PanAcrossScenery)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
