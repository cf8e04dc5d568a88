// Rendering cost of one frame on the offscreen back end (SDL's offscreen video driver, OpenGL on
// Mesa), against a bare loop that makes the same SDL calls with ready-made vertices. Goal: the engine's
// frame within 1.25x of the bare loop. Both wait for the finished picture (a one-pixel read-back), as
// the offscreen back end does every frame: unthrottled, a software GL only queues the work.
// Also the visibility pass alone: 1,000 renderers and 2 cameras, goal under 0.05 ms.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SpriteRenderer.h"

using namespace dino;

namespace {

constexpr int kSprites = 300;
constexpr int kTextures = 3;  // sprites sorted so that each texture is one run: 3 draw calls
constexpr int kWidth = 1280, kHeight = 720;

// Sprite i: one unit square (72 pixels at orthographic size 5 on 720 lines) on a grid over the screen.
Vector2 SpriteAt(int i) {
    return {-8.f + static_cast<float>(i % 20) * 0.85f, -4.5f + static_cast<float>(i / 20) * 0.6f};
}

std::vector<uint8_t> TexturePixels(int k) {
    std::vector<uint8_t> px(64 * 64 * 4);
    for (size_t p = 0; p < px.size(); p += 4) {
        px[p] = static_cast<uint8_t>(80 * k);
        px[p + 1] = static_cast<uint8_t>(255 - 60 * k);
        px[p + 2] = static_cast<uint8_t>(p / 64 % 256);
        px[p + 3] = (p / 4) % 64 < 4 ? 0 : 255;  // a transparent strip, so blending does real work
    }
    return px;
}

void WaitForPicture(SDL_Renderer* r) {
    Uint32 px;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &px, 4);
}

// One engine with the 300-sprite scene, shared by both loops so that they draw through the very same
// window, GL context and textures.
struct SpriteScene {
    std::unique_ptr<Engine> engine;
    RenderModule* render = nullptr;
    std::shared_ptr<Texture> textures[kTextures];

    static SpriteScene& Get() {
        static SpriteScene s;
        return s;
    }
    SpriteScene() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine = std::make_unique<Engine>();
        render = &engine->AddModule(std::make_unique<RenderModule>(
            RenderSettings{.backend = RenderBackend::Offscreen, .width = kWidth, .height = kHeight}));
        auto* cam = SceneObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        for (int k = 0; k < kTextures; ++k) textures[k] = Texture::FromPixels(64, 64, TexturePixels(k));
        for (int i = 0; i < kSprites; ++i) {
            auto* o = SceneObject::Create("sprite");
            const Vector2 p = SpriteAt(i);
            o->transform().setPosition({p.x, p.y, 0});
            o->transform().setLocalScale(
                {100.f / 64.f, 100.f / 64.f, 1});  // 64 pixels at 100 per unit, made one unit
            auto* r = o->AddComponent<SpriteRenderer>();
            r->sprite = std::make_shared<Sprite>(textures[i * kTextures / kSprites]);
            r->sortingOrder = i * kTextures / kSprites;
        }
        engine->RunFrames(1);  // uploads the textures
    }
    bool ok() const { return render->backend() == RenderBackend::Offscreen; }
    SDL_Renderer* sdl() const { return render->device()->renderer(); }
};

void BM_EngineFrame300Sprites(benchmark::State& state) {
    SpriteScene& scene = SpriteScene::Get();
    if (!scene.ok()) return state.SkipWithError("no offscreen renderer");
    for (auto _ : state) scene.engine->RunFrames(1);
    state.counters["drawCalls"] = scene.render->lastDrawCalls();
    state.SetLabel(scene.render->device()->rendererName());
}
BENCHMARK(BM_EngineFrame300Sprites)->Unit(benchmark::kMillisecond);

// The same calls with the vertices made once: the floor for the engine's frame.
void BM_BareLoop300Quads(benchmark::State& state) {
    SpriteScene& scene = SpriteScene::Get();
    if (!scene.ok()) return state.SkipWithError("no offscreen renderer");
    SDL_Renderer* r = scene.sdl();
    const uint64_t device = scene.render->device()->id();
    std::vector<SDL_Vertex> verts[kTextures];
    std::vector<int> idx[kTextures];
    for (int i = 0; i < kSprites; ++i) {
        const int k = i * kTextures / kSprites;
        const Vector2 p = SpriteAt(i);
        const float x = 640 + p.x * 72 - 36, y = 360 - p.y * 72 - 36;
        const int base = static_cast<int>(verts[k].size());
        const SDL_Color white{255, 255, 255, 255};
        verts[k].push_back({{x, y + 72}, white, {0, 1}});
        verts[k].push_back({{x + 72, y + 72}, white, {1, 1}});
        verts[k].push_back({{x + 72, y}, white, {1, 0}});
        verts[k].push_back({{x, y}, white, {0, 0}});
        for (int d : {0, 1, 2, 0, 2, 3}) idx[k].push_back(base + d);
    }
    SDL_Texture* tex[kTextures];
    for (int k = 0; k < kTextures; ++k) tex[k] = scene.textures[k]->Bind(r, device);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 49, 77, 121, 255);
        SDL_RenderClear(r);
        for (int k = 0; k < kTextures; ++k)
            SDL_RenderGeometry(r, tex[k], verts[k].data(), static_cast<int>(verts[k].size()), idx[k].data(),
                               static_cast<int>(idx[k].size()));
        SDL_RenderPresent(r);
        WaitForPicture(r);
    }
}
BENCHMARK(BM_BareLoop300Quads)->Unit(benchmark::kMillisecond);

void BM_Visibility1000Renderers2Cameras(benchmark::State& state) {
    Engine engine{EngineOptions{}};
    RenderModule& render =
        engine.AddModule(std::make_unique<RenderModule>(RenderSettings{.backend = RenderBackend::None}));
    for (float x : {0.f, 30.f}) {
        auto* cam = SceneObject::Create("Camera");
        cam->transform().setPosition({x, 0, -10});
        cam->AddComponent<Camera>();
    }
    auto sprite = std::make_shared<Sprite>(Texture::Solid(Color::White(), 64, 64));
    for (int i = 0; i < 1000; ++i) {
        auto* o = SceneObject::Create("r");
        // Spread over 100 units: a third or so inside one of the views.
        o->transform().setPosition(
            {static_cast<float>(i % 100) - 20.f, static_cast<float>(i / 100) - 5.f, 0});
        o->AddComponent<SpriteRenderer>()->sprite = sprite;
    }
    render.UpdateVisibility();
    for (auto _ : state) render.UpdateVisibility();
    state.counters["renderers"] = static_cast<double>(render.trackedCount());
}
BENCHMARK(BM_Visibility1000Renderers2Cameras)->Unit(benchmark::kMicrosecond);

}  // namespace
