// Rendering cost of one frame on the offscreen back end (SDL's offscreen video driver, OpenGL on
// Mesa), against a bare loop that makes the same SDL calls with ready-made vertices. Goal: the engine's
// frame within 1.25x of the bare loop. Arg 0 measures submission only; arg 1 also waits for the
// picture (a one-pixel read-back), the true cost of a frame on a software GL.
// Also the visibility pass alone: 1,000 renderers and 2 cameras, goal under 0.05 ms.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/device/Device.h"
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

void BM_EngineFrame300Sprites(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine engine{EngineOptions{}};
    RenderModule& render = engine.AddModule(std::make_unique<RenderModule>(
        RenderSettings{.backend = RenderBackend::Offscreen, .width = kWidth, .height = kHeight}));
    if (render.backend() != RenderBackend::Offscreen) return state.SkipWithError("no offscreen renderer");
    auto* cam = SceneObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    std::shared_ptr<Texture> textures[kTextures];
    for (int k = 0; k < kTextures; ++k) textures[k] = Texture::FromPixels(64, 64, TexturePixels(k));
    for (int i = 0; i < kSprites; ++i) {
        auto* o = SceneObject::Create("sprite");
        Vector2 p = SpriteAt(i);
        o->transform().setPosition({p.x, p.y, 0});
        o->transform().setLocalScale(
            {100.f / 64.f, 100.f / 64.f, 1});  // 64 pixels at 100 per unit, made one unit
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = std::make_shared<Sprite>(textures[i * kTextures / kSprites]);
        r->sortingOrder = i * kTextures / kSprites;
    }
    const bool wait = state.range(0) != 0;
    for (auto _ : state) {
        engine.RunFrames(1);
        if (wait) WaitForPicture(render.device()->renderer());
    }
    state.counters["drawCalls"] = render.lastDrawCalls();
    state.SetLabel(render.device()->rendererName());
}
BENCHMARK(BM_EngineFrame300Sprites)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BareLoop300Quads(benchmark::State& state) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return state.SkipWithError("no offscreen video");
    SDL_Window* w = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!r) return state.SkipWithError("no accelerated renderer");
    SDL_Texture* tex[kTextures];
    std::vector<SDL_Vertex> verts[kTextures];
    std::vector<int> idx[kTextures];
    for (int k = 0; k < kTextures; ++k) {
        tex[k] = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 64, 64);
        std::vector<uint8_t> px = TexturePixels(k);
        SDL_UpdateTexture(tex[k], nullptr, px.data(), 64 * 4);
        SDL_SetTextureBlendMode(tex[k], SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex[k], SDL_ScaleModeLinear);
    }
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
    const bool wait = state.range(0) != 0;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_SetRenderDrawColor(r, 49, 77, 121, 255);
        SDL_RenderClear(r);
        for (int k = 0; k < kTextures; ++k)
            SDL_RenderGeometry(r, tex[k], verts[k].data(), static_cast<int>(verts[k].size()), idx[k].data(),
                               static_cast<int>(idx[k].size()));
        SDL_RenderPresent(r);
        if (wait) WaitForPicture(r);
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}
BENCHMARK(BM_BareLoop300Quads)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
