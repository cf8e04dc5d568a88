// One frame of the first island, "Forest", as the game plays it: the built level (baked water,
// built art) with every engine service in the frame order of the game's runtime. The hatching is
// played out beforehand and the dinosaur then put into the pool, so the frame measured has it
// floating there with the water's springs, idle waves and buoyancy, the clouds drifting, the
// background leapfrogging and the camera following.
//   BM_ForestFrameHeadless   no pictures (scripts, physics, animation, water, visibility)
//                            goal: under 0.3 ms
//   BM_ForestFrameOffscreen  drawn at 1280x720 by the offscreen back end (OpenGL on Mesa), waiting
//                            for the finished picture each frame as the back end does; goal: under 4 ms
//   BM_ForestFramePlaying    no pictures, the dinosaur mid-interaction: the crossing of the stakes
//                            (its double hopping, the stakes' own animator, the camera gliding), with
//                            every room of the level present; goal: under 0.3 ms
//   BM_ForestLoad            the level loaded after the title page, its templates and pictures read
//                            afresh each time (the resource cache emptied); goal: under 200 ms
// The second island, "Mountain", opened without the basking start, the same ways:
//   BM_MountainFrameSwimming no pictures, the dinosaur swimming in the sea (the water's springs and
//                            buoyancy, the follow camera going up and down with it), every room of
//                            the level present and the sea monster on its patrol; goal: under 0.3 ms
//   BM_MountainFramePlaying  no pictures, the dinosaur mid-interaction: the fish dive in the sea
//                            (the water active); goal: under 0.3 ms
//   BM_MountainLoad          as BM_ForestLoad; goal: under 200 ms
// The third island, "SkyIsland", opened without the sleeping start:
//   BM_SkyIslandFrameSwimming no pictures, the dinosaur afloat in the lake over the fish school (the
//                            water's springs and buoyancy, the big fish and its school swimming in
//                            view), every room of the level present; goal: under 0.3 ms
//   BM_SkyIslandLoad         as BM_ForestLoad; goal: under 200 ms
//   BM_SkyIslandFrameOffscreen the lake frame drawn as BM_ForestFrameOffscreen draws; against
//                            BM_SkyIslandBareLoop, the same frame's runs replayed bare (below)
// The build folder is found beside this program (<build>/bench/bench_forest): its Resources and
// its Scenes, where the water bake has laid the baked level.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "interactions/group2/Player_Bask.h"
#include "interactions/group3/DiggerControl.h"
#include "interactions/group3/Player_Sleep.h"
#include "platform/assets/Resources.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/GeometryBatch.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/Settings.h"
#include "runtime/Runtime.h"

namespace {

using namespace dino;
namespace fs = std::filesystem;

constexpr float kFrame = 1.f / 60.f;
constexpr int kWidth = 1280, kHeight = 720;
constexpr float kSettleSeconds = 6;  // the hatching hands control to the child after about 4 s
constexpr float kPoolX = 39.3f;      // over the pool's deep end
constexpr float kSeaX = 108.f;       // the middle of the Mountain's sea, far from its shores
constexpr float kLakeX = 41.5f;      // the SkyIsland's lake, over its fish school

fs::path BuildDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path().parent_path();
}

// The engine with the game's runtime, before any level.
std::unique_ptr<Engine> StartEngine(RenderBackend backend) {
    Settings::Open({});  // in memory: the root's first-run check writes a key
    Resources::SetRoot(BuildDir() / "Resources");
    Device::SetScreenSize(kWidth, kHeight);
    auto engine =
        std::make_unique<Engine>(EngineOptions{.headless = true, .fixedFrameDelta = kFrame, .seed = 1});
    InstallRuntime(
        *engine,
        RuntimeOptions{.headless = true, .render = {.backend = backend, .width = kWidth, .height = kHeight}});
    return engine;
}

// `scene` loaded, then the dinosaur put into the water at `water` and left to float there, so the
// frame has the water's springs, buoyancy and contacts as well as the dinosaur's state machine, its
// animator and the camera following it. Empty with `error` set when it cannot be.
std::unique_ptr<Engine> StartInWater(RenderBackend backend, const char* scene, Vector3 water,
                                     std::string& error) {
    auto engine = StartEngine(backend);
    auto* scenes = engine->FindModule<SceneManager>();
    if (!scenes->LoadBuildList(BuildDir() / "Scenes", &error) || !scenes->LoadSceneNow(scene, &error))
        return nullptr;
    // The Mountain may open basking, the dinosaur hidden: it opens with the child's dinosaur.
    if (SceneObject* bask = SceneObject::Find("Bask"))
        if (auto* basking = bask->GetComponent<Player_Bask>()) basking->_First = false;
    // The SkyIsland may open asleep, likewise.
    if (SceneObject* bed = SceneObject::Find("Sleep"))
        if (auto* sleeping = bed->GetComponent<Player_Sleep>()) sleeping->_First = false;
    engine->RunSeconds(kSettleSeconds);
    SceneObject* player = SceneObject::Find("Player");
    if (!player) return error = "no Player after the level's start", nullptr;
    player->transform().setPosition(water);
    engine->RunSeconds(kSettleSeconds);
    return engine;
}

std::unique_ptr<Engine> StartForest(RenderBackend backend, std::string& error) {
    return StartInWater(backend, "Forest", {kPoolX, 0.6f, 0}, error);
}

void MeasureFrames(benchmark::State& state, std::unique_ptr<Engine> engine, const std::string& error,
                   const char* scene) {
    if (!engine) {
        state.SkipWithError((std::string(scene) + ": " + error).c_str());
    } else {
        for (auto _ : state) engine->Frame(kFrame);
        // What the frame held: the dinosaur afloat (its height in the water) and the draw calls.
        if (SceneObject* player = SceneObject::Find("Player"))
            state.counters["playerY"] = player->transform().position().y;
        if (auto* render = RenderModule::Find()) state.counters["drawCalls"] = render->lastDrawCalls();
    }
    engine.reset();
    Resources::ClearCache();
    Settings::Close();
}

void RunFrames(benchmark::State& state, RenderBackend backend) {
    std::string error;
    std::unique_ptr<Engine> engine = StartForest(backend, error);
    MeasureFrames(state, std::move(engine), error, "Forest");
}

void BM_ForestFrameHeadless(benchmark::State& state) {
    RunFrames(state, RenderBackend::None);
}
BENCHMARK(BM_ForestFrameHeadless)->Unit(benchmark::kMillisecond);

// The crossing lasts 4.4 s from the start at the west bank; 150 frames from 0.6 s in are all in it.
void BM_ForestFramePlaying(benchmark::State& state) {
    std::string error;
    std::unique_ptr<Engine> engine = StartForest(RenderBackend::None, error);
    SceneObject* stakes = engine ? SceneObject::Find("Stakes") : nullptr;
    SceneObject* player = SceneObject::Find("Player");
    if (!engine || !stakes || !player) {
        state.SkipWithError(
            ("Forest: " + (error.empty() ? std::string("no stakes or no dinosaur") : error)).c_str());
    } else {
        player->transform().setPosition({34.8f, 0.67f, 0});
        engine->RunSeconds(1);
        SendMessage(*stakes, "OnClickButtonLeftEvent");
        engine->RunSeconds(0.6f);
        for (auto _ : state) engine->Frame(kFrame);
        state.counters["playerShown"] = player->activeSelf() ? 1 : 0;  // 0: the double stands in
    }
    engine.reset();
    Resources::ClearCache();
    Settings::Close();
}
BENCHMARK(BM_ForestFramePlaying)->Unit(benchmark::kMillisecond)->Iterations(150);

// `scene` loaded after the title page, its templates and pictures read afresh each time.
void MeasureLoad(benchmark::State& state, const char* scene) {
    std::unique_ptr<Engine> engine = StartEngine(RenderBackend::None);
    auto* scenes = engine->FindModule<SceneManager>();
    std::string error;
    if (!scenes->LoadBuildList(BuildDir() / "Scenes", &error)) state.SkipWithError(error.c_str());
    for (auto _ : state) {
        state.PauseTiming();
        scenes->LoadSceneNow("title", &error);
        engine->RunFrames(1);
        Resources::ClearCache();
        state.ResumeTiming();
        if (!scenes->LoadSceneNow(scene, &error)) state.SkipWithError(error.c_str());
        engine->RunFrames(1);  // the first frame: every script started
    }
    engine.reset();
    Resources::ClearCache();
    Settings::Close();
}

void BM_ForestLoad(benchmark::State& state) {
    MeasureLoad(state, "Forest");
}
BENCHMARK(BM_ForestLoad)->Unit(benchmark::kMillisecond);

// Afloat in the sea's middle, about 0.3 under the surface line (its body centre), where it swims.
void BM_MountainFrameSwimming(benchmark::State& state) {
    std::string error;
    std::unique_ptr<Engine> engine = StartInWater(RenderBackend::None, "Mountain", {kSeaX, -0.3f, 0}, error);
    MeasureFrames(state, std::move(engine), error, "Mountain");
}
BENCHMARK(BM_MountainFrameSwimming)->Unit(benchmark::kMillisecond);

// The fish dive from afloat in the sea: 150 frames from 0.3 s after the tap hold the straight dive,
// the swarm darting in and the bite's double, with the sea's springs and buoyancy still running.
void BM_MountainFramePlaying(benchmark::State& state) {
    std::string error;
    std::unique_ptr<Engine> engine = StartInWater(RenderBackend::None, "Mountain", {kSeaX, -0.3f, 0}, error);
    SceneObject* fish = engine ? SceneObject::Find("Fish") : nullptr;
    SceneObject* player = SceneObject::Find("Player");
    if (!engine || !fish || !player) {
        state.SkipWithError(
            ("Mountain: " + (error.empty() ? std::string("no fish room or no dinosaur") : error)).c_str());
    } else {
        SendMessage(*fish, "OnClickButtonEvent");
        engine->RunSeconds(0.3f);
        for (auto _ : state) engine->Frame(kFrame);
        state.counters["playerShown"] = player->activeSelf() ? 1 : 0;  // 0: the double stands in
    }
    engine.reset();
    Resources::ClearCache();
    Settings::Close();
}
BENCHMARK(BM_MountainFramePlaying)->Unit(benchmark::kMillisecond)->Iterations(150);

void BM_MountainLoad(benchmark::State& state) {
    MeasureLoad(state, "Mountain");
}
BENCHMARK(BM_MountainLoad)->Unit(benchmark::kMillisecond);

// Afloat in the lake about 0.3 under the surface line, the fish school swimming in view below it.
void BM_SkyIslandFrameSwimming(benchmark::State& state) {
    std::string error;
    std::unique_ptr<Engine> engine =
        StartInWater(RenderBackend::None, "SkyIsland", {kLakeX, -0.3f, 0}, error);
    // Whether the big fish was in view (1): off screen it would rest and cost nothing.
    if (engine)
        if (SceneObject* fish = SceneObject::Find("BigFish"))
            if (auto* body = fish->GetComponent<Renderer>())
                state.counters["fishSeen"] = body->isVisible() ? 1 : 0;
    MeasureFrames(state, std::move(engine), error, "SkyIsland");
}
BENCHMARK(BM_SkyIslandFrameSwimming)->Unit(benchmark::kMillisecond);

void BM_SkyIslandLoad(benchmark::State& state) {
    MeasureLoad(state, "SkyIsland");
}
BENCHMARK(BM_SkyIslandLoad)->Unit(benchmark::kMillisecond);

void BM_ForestFrameOffscreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RunFrames(state, RenderBackend::Offscreen);
}
BENCHMARK(BM_ForestFrameOffscreen)->Unit(benchmark::kMillisecond);

// ---- SkyIsland: the digger ride ------------------------------------------------------------------

// One SkyIsland frame while the digger pushes its stones (headless, no renderer): the dinosaur is put
// on the boarding point and boards, then the digger drives left; 120 frames from its first push hold
// the stones sliding and tumbling into the pit, the arm's swing and the camera following the cab.
void BM_SkyIslandFrameDigging(benchmark::State& state) {
    auto engine = StartEngine(RenderBackend::None);
    std::string error;
    auto* scenes = engine->FindModule<SceneManager>();
    DiggerControl* digger = nullptr;
    if (scenes->LoadBuildList(BuildDir() / "Scenes", &error) && scenes->LoadSceneNow("SkyIsland", &error)) {
        if (SceneObject* sleep = SceneObject::Find("Sleep"))
            if (auto* sleeping = sleep->GetComponent<Player_Sleep>()) sleeping->_First = false;
        engine->RunSeconds(kSettleSeconds);
        SceneObject* room = SceneObject::Find("Digger");
        SceneObject* player = SceneObject::Find("Player");
        digger = room ? room->GetComponent<DiggerControl>() : nullptr;
        if (digger && player) {
            player->transform().setPosition(digger->_OriginTr->position());
            engine->RunSeconds(kSettleSeconds);
            digger->OnClickButtonEvent();
            engine->RunSeconds(1.5f);  // climbing in
        }
    }
    if (!digger || !digger->_CanControl) {
        state.SkipWithError(
            ("SkyIsland: " + (error.empty() ? std::string("the digger did not board") : error)).c_str());
    } else {
        digger->m_Left = true;  // a finger held on the left half
        engine->RunSeconds(0.2f);
        for (auto _ : state) engine->Frame(kFrame);
        state.counters["stones"] = digger->m_StoneIndex;  // counted by then (-10: the ride finished)
    }
    engine.reset();
    Resources::ClearCache();
    Settings::Close();
}
BENCHMARK(BM_SkyIslandFrameDigging)->Unit(benchmark::kMillisecond)->Iterations(120);

// ---- end of the digger ride ----------------------------------------------------------------------

}  // namespace

// ---- the drawn Forest frame: overdraw and the bare loop --------------------------------------------
// BM_ForestBareLoop replays one recorded Forest frame (the floating dinosaur of BM_ForestFrameOffscreen)
// straight to SDL: the camera's clear, each run with the blend mode the engine chose, the present and
// the one-pixel wait. The floor for BM_ForestFrameOffscreen; goal: that frame within 1.25x of it.
// Counters: overdraw (screen layers: the clear plus every run's pixels inside the screen, over the
// screen's pixels), blended (the part of it drawn with blending), runs.
namespace {

struct Point {
    float x, y;
};

// Keeps the part of a convex polygon where sign * (coordinate k - limit) >= 0.
std::vector<Point> ClipPolygon(const std::vector<Point>& in, int k, float limit, float sign) {
    std::vector<Point> out;
    auto at = [k](const Point& p) { return k == 0 ? p.x : p.y; };
    for (size_t i = 0; i < in.size(); ++i) {
        const Point& p = in[i];
        const Point& q = in[(i + 1) % in.size()];
        const float dp = sign * (at(p) - limit), dq = sign * (at(q) - limit);
        if (dp >= 0) out.push_back(p);
        if ((dp >= 0) != (dq >= 0)) {
            const float t = dp / (dp - dq);
            out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
        }
    }
    return out;
}

// Pixels a run's triangles cover inside a w x h screen (overlaps inside the run counted twice).
double CoveredPixels(const DrawRun& run, int w, int h) {
    double area = 0;
    for (size_t t = 0; t + 2 < run.indices.size(); t += 3) {
        std::vector<Point> poly;
        for (int c = 0; c < 3; ++c) {
            const DrawVertex& v = run.vertices[static_cast<size_t>(run.indices[t + c])];
            poly.push_back({v.x, v.y});
        }
        poly = ClipPolygon(poly, 0, 0, 1);
        poly = ClipPolygon(poly, 0, static_cast<float>(w), -1);
        poly = ClipPolygon(poly, 1, 0, 1);
        poly = ClipPolygon(poly, 1, static_cast<float>(h), -1);
        double twice = 0;
        for (size_t i = 0; i < poly.size(); ++i) {
            const Point& p = poly[i];
            const Point& q = poly[(i + 1) % poly.size()];
            twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
        }
        area += std::abs(twice) / 2;
    }
    return area;
}

SDL_BlendMode SdlBlend(BlendMode b) {
    switch (b) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MOD;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

// The runs of one frame, biggest first, to stderr: where the pixels go.
void PrintOverdraw(const char* scene, const std::vector<DrawRun>& runs, int w, int h) {
    std::vector<std::pair<double, const DrawRun*>> sized;
    for (const DrawRun& r : runs) sized.push_back({CoveredPixels(r, w, h), &r});
    std::sort(sized.begin(), sized.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::fprintf(stderr, "%s frame, screen layers by run (%zu runs):\n", scene, runs.size());
    for (const auto& [pixels, run] : sized)
        std::fprintf(stderr, "  %5.3f  %-8s %s\n", pixels / (static_cast<double>(w) * h),
                     run->blend == BlendMode::Opaque ? "opaque" : "blended",
                     run->texture->path().empty() ? "(generated)" : run->texture->path().c_str());
}

// One recorded frame of `engine` replayed bare (see above); printed once per scene.
void MeasureBareLoop(benchmark::State& state, std::unique_ptr<Engine> engine, const std::string& error,
                     const char* scene) {
    RenderModule* render = engine ? RenderModule::Find() : nullptr;
    Camera* camera = engine ? Camera::main() : nullptr;
    if (!engine || !render || render->backend() != RenderBackend::Offscreen || !camera) {
        state.SkipWithError(
            (std::string(scene) + ": " + (error.empty() ? std::string("no offscreen renderer") : error))
                .c_str());
    } else {
        std::vector<DrawRun> runs;
        render->RecordDraws(&runs);
        engine->Frame(kFrame);
        render->RecordDraws(nullptr);
        static std::vector<std::string> printed;
        if (std::find(printed.begin(), printed.end(), scene) == printed.end()) {
            PrintOverdraw(scene, runs, kWidth, kHeight);
            printed.emplace_back(scene);
        }

        SDL_Renderer* sdl = render->device()->renderer();
        const uint64_t device = render->device()->id();
        std::vector<SDL_Texture*> textures;
        double covered = 0, blended = 0;
        for (const DrawRun& r : runs) {
            textures.push_back(r.texture->Bind(sdl, device));
            const double px = CoveredPixels(r, kWidth, kHeight);
            covered += px;
            if (r.blend != BlendMode::Opaque) blended += px;
        }
        const Color bg = camera->backgroundColor;
        auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
        for (auto _ : state) {
            SDL_SetRenderDrawColor(sdl, byte(bg.r), byte(bg.g), byte(bg.b), byte(bg.a));
            SDL_RenderClear(sdl);
            for (size_t i = 0; i < runs.size(); ++i) {
                SDL_SetTextureBlendMode(textures[i], SdlBlend(runs[i].blend));
                SDL_RenderGeometry(sdl, textures[i],
                                   reinterpret_cast<const SDL_Vertex*>(runs[i].vertices.data()),
                                   static_cast<int>(runs[i].vertices.size()), runs[i].indices.data(),
                                   static_cast<int>(runs[i].indices.size()));
            }
            SDL_RenderPresent(sdl);
            Uint32 px;
            SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_RGBA32, &px, 4);
        }
        const double screen = static_cast<double>(kWidth) * kHeight;
        state.counters["overdraw"] = 1 + covered / screen;
        state.counters["blended"] = blended / screen;
        state.counters["runs"] = static_cast<double>(runs.size());
    }
    engine.reset();
    Resources::ClearCache();
    Settings::Close();
}

void BM_ForestBareLoop(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    std::unique_ptr<Engine> engine = StartForest(RenderBackend::Offscreen, error);
    MeasureBareLoop(state, std::move(engine), error, "Forest");
}
BENCHMARK(BM_ForestBareLoop)->Unit(benchmark::kMillisecond);

// The third island's drawn frame and its bare replay: the dinosaur afloat in the lake over the fish
// school (as BM_SkyIslandFrameSwimming), with the sand, the palms, the far sea and the water drawn.
std::unique_ptr<Engine> StartSkyIslandLake(RenderBackend backend, std::string& error) {
    return StartInWater(backend, "SkyIsland", {kLakeX, -0.3f, 0}, error);
}

void BM_SkyIslandFrameOffscreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    std::unique_ptr<Engine> engine = StartSkyIslandLake(RenderBackend::Offscreen, error);
    MeasureFrames(state, std::move(engine), error, "SkyIsland");
}
BENCHMARK(BM_SkyIslandFrameOffscreen)->Unit(benchmark::kMillisecond);

void BM_SkyIslandBareLoop(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    std::unique_ptr<Engine> engine = StartSkyIslandLake(RenderBackend::Offscreen, error);
    MeasureBareLoop(state, std::move(engine), error, "SkyIsland");
}
BENCHMARK(BM_SkyIslandBareLoop)->Unit(benchmark::kMillisecond);

}  // namespace

// ---- end of the drawn Forest frame ---------------------------------------------------------------
