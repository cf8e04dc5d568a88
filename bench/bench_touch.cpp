// The touch camera's hit test of one finger against a scene of 100 colliders: all of them stacked
// under the finger (every one ranked: half are widgets in a panel two levels down, half world
// sprites) and spread over a 10 x 10 grid (one under the finger). Goal: under 0.02 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UICamera.h"

namespace dino {
// A widget and a panel as the hit test sees them: registered types with an int field "depth", the
// widget a renderer.
class BenchWidget : public Renderer {
    DINO_COMPONENT(BenchWidget)
  public:
    int depth = 0;
    Rect WorldBounds() const override { return {}; }
    void Draw(DrawContext&) const override {}
};
DINO_REGISTER(BenchWidget, Renderer) {
    t.Field("depth", &BenchWidget::depth);
}

class BenchPanel : public Component {
    DINO_COMPONENT(BenchPanel)
  public:
    int depth = 0;
};
DINO_REGISTER(BenchPanel, Component) {
    t.Field("depth", &BenchPanel::depth);
}
}  // namespace dino

using namespace dino;

namespace {

constexpr int kColliders = 100;

struct Scene {
    Engine engine{EngineOptions{.fixedFrameDelta = 0.02f}};
    UICamera* touch = nullptr;
    Vector2 finger;

    explicit Scene(bool stacked) {
        engine.AddModule(std::make_unique<PhysicsWorld2D>());
        SceneObject* cam = SceneObject::Create("Camera");
        cam->transform().setPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        touch = cam->AddComponent<UICamera>();
        SceneObject* panel =
            SceneObject::Create("Panel", SceneObject::Create("Root", SceneObject::Create("UI")));
        panel->AddComponent<BenchPanel>()->depth = 3;
        for (int i = 0; i < kColliders; ++i) {
            const bool widget = i % 2 == 0;
            SceneObject* o = SceneObject::Create("Item" + std::to_string(i), widget ? panel : nullptr);
            const Vector2 at =
                stacked ? Vector2{0, 0} : Vector2{-4.5f + float(i % 10), -4.5f + float(i / 10)};
            o->transform().setPosition({at.x, at.y, float(i % 7) * 0.1f});
            o->AddComponent<BoxCollider2D>()->setSize({0.9f, 0.9f});
            if (widget)
                o->AddComponent<BenchWidget>()->depth = i % 11;
            else
                o->AddComponent<SpriteRenderer>()->sortingOrder = i % 13;
        }
        // Over the 56th grid cell (x 0.5, y 0.5); the stacked pile is under it too.
        finger =
            touch->camera()->WorldToScreenPoint(stacked ? Vector3{0, 0, 0} : Vector3{0.5f, 0.5f, 0}).xy();
        engine.RunFrames(1);  // colliders built
    }
};

void HitTest(benchmark::State& state, bool stacked) {
    Scene scene(stacked);
    if (!scene.touch->Raycast(scene.finger)) state.SkipWithError("the finger hits nothing");
    for (auto _ : state) benchmark::DoNotOptimize(scene.touch->Raycast(scene.finger));
}

void BM_TouchHitStacked(benchmark::State& state) {
    HitTest(state, true);
}
void BM_TouchHitSpread(benchmark::State& state) {
    HitTest(state, false);
}

}  // namespace

BENCHMARK(BM_TouchHitStacked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TouchHitSpread)->Unit(benchmark::kMicrosecond);
