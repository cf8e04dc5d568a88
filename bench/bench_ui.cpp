// Cost of the UI toolkit's part of a frame with 200 widgets (160 atlas sprites, 40 labels) under
// four panels, half of them clipping: the UI step alone (refresh and ordering), the widgets'
// geometry (clipping included) as drawing builds it, and a whole headless frame with visibility.
// Goal: the UI step and the geometry each under 0.1 ms in a release build (measured here: about
// 25 us and 70 us), so a UI screen costs little next to drawing it.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/object/Layers.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/GeometryBatch.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIModule.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

using namespace dino;

namespace {

constexpr int kWidgets = 200;
constexpr int kPanels = 4;

struct UIScene {
    std::unique_ptr<Engine> engine;
    UIModule* ui = nullptr;
    Camera* camera = nullptr;
    UIRoot* root = nullptr;
    std::vector<UIWidget*> widgets;

    UIScene() {
        Device::ResetForTests();
        engine = std::make_unique<Engine>(EngineOptions{.fixedFrameDelta = 1.f / 60});
        ui = &engine->AddModule(std::make_unique<UIModule>());
        RenderSettings s;
        s.backend = RenderBackend::None;
        engine->AddModule(std::make_unique<RenderModule>(s));
        const int layer = Layers::NameToLayer("UI");
        SceneObject* rootObj = SceneObject::Create("UI Root");
        rootObj->setLayer(layer);
        root = rootObj->AddComponent<UIRoot>();
        SceneObject* camObj = SceneObject::Create("Camera", rootObj);
        camObj->setLayer(layer);
        camObj->transform().setLocalPosition({0, 0, -10});
        camera = camObj->AddComponent<Camera>();
        camera->cullingMask = 1 << layer;

        auto atlas =
            std::make_shared<UIAtlas>(Texture::Solid(Color::White(), 256, 256),
                                      std::map<std::string, Rect, std::less<>>{{"tile", {0, 0, 64, 64}}});
        for (int p = 0; p < kPanels; ++p) {
            SceneObject* po = SceneObject::Create("Panel", rootObj);
            po->setLayer(layer);
            po->transform().setLocalPosition({-384.f + 256.f * static_cast<float>(p), 0, 0});
            auto* panel = po->AddComponent<UIPanel>();
            panel->depth = kPanels - p;
            if (p % 2 == 0) {
                panel->clipping = UIClipping::HardClip;
                panel->SetRect(0, 0, 200, 400);
            }
            for (int i = 0; i < kWidgets / kPanels; ++i) {
                SceneObject* o = SceneObject::Create("W", po);
                o->setLayer(layer);
                o->transform().setLocalPosition(
                    {-90.f + static_cast<float>(i % 5) * 45.f, -250.f + static_cast<float>(i / 5) * 50.f, 0});
                if (i % 5 == 4) {
                    auto* l = o->AddComponent<UILabel>();
                    l->text = "Label " + std::to_string(i);
                    l->fontSize = 20;
                    widgets.push_back(l);
                } else {
                    auto* sp = o->AddComponent<UISprite>();
                    sp->atlas = atlas;
                    sp->spriteName = "tile";
                    sp->width = sp->height = 40;
                    sp->depth = i % 7;
                    widgets.push_back(sp);
                }
            }
        }
        engine->RunFrames(2);
    }
};

UIScene& Scene() {
    static UIScene s;
    return s;
}

void BM_UIStep(benchmark::State& state) {
    UIScene& s = Scene();
    for (auto _ : state) s.ui->OnRender();
    state.counters["widgets"] = static_cast<double>(s.ui->trackedCount());
}
BENCHMARK(BM_UIStep)->Unit(benchmark::kMicrosecond);

void BM_WidgetGeometry(benchmark::State& state) {
    UIScene& s = Scene();
    GeometryBatch batch;  // never begun: vertices are built and dropped, nothing is sent to SDL
    DrawContext ctx{batch, s.camera->WorldToPixel(1280, 720), s.root->pixelsPerUnit()};
    for (auto _ : state) {
        for (const UIWidget* w : s.widgets) w->Draw(ctx);
        batch.Flush();
    }
}
BENCHMARK(BM_WidgetGeometry)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrame(benchmark::State& state) {
    UIScene& s = Scene();
    for (auto _ : state) s.engine->RunFrames(1);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
