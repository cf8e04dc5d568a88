// One physics step of the water surface (the work of Water's physics step: window, idle waves,
// springs and spreading, mesh rewrite and edge easing) on a short and on a very long surface with
// the same 60-node window around the camera. The window bounds the cost, so the two should be
// within a few per cent of each other.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "water/Water.h"

namespace {

using namespace dino;

void BM_WaterStep(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    Engine engine;
    auto cam = std::make_unique<SceneObject>("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    World::current->Place(std::move(cam));

    // Nodes one unit apart, centred on the camera.
    auto obj = std::make_unique<SceneObject>("Water");
    obj->AddComponent<MeshRenderer>();
    Water* w = obj->AddComponent<Water>();
    w->_EdgeCount = nodes - 1;
    w->_Size = {static_cast<float>(nodes - 1), 2};
    w->_MaxActiveNodes = 60;
    w->_IdleWaveNum = 4;
    w->_IdleWaveForce = 0.01f;
    w->_IdleWavesSpeed = 10;
    w->CreateWater();
    World::current->Place(std::move(obj));
    engine.RunFrames(2);  // started: Init has run

    for (auto _ : state) {
        w->Splash(0, {0, -5});  // keeps the window's values far from denormals
        w->UpdateRange();
        w->IdleWave();
        w->WaveLaw();
        w->UpdateWater();
        w->WaterPhysics();
        benchmark::DoNotOptimize(w->_NodeYs.data());
    }
    state.counters["active"] = w->m_NodeTo - w->m_NodeFrom;
    state.counters["nodes"] = nodes;
}
BENCHMARK(BM_WaterStep)->Arg(400)->Arg(10000);

}  // namespace
