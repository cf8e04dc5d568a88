// Opening an asset bundle of about 2 MB (a template, a nested template and a big texture-like text
// payload) from memory, loading its template and placing a copy: what a load animation object costs
// when it comes from the streaming folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "platform/assets/Resources.h"
#include "platform/assets/TextAsset.h"
#include "platform/bundle/AssetBundle.h"
#include "platform/bundle/BundlePacker.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"
#include "platform/object/World.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Template.h"

namespace dino {

class BenchTextured : public Script {
    DINO_COMPONENT(BenchTextured)
  public:
    std::shared_ptr<TextAsset> _Pixels;
    std::shared_ptr<Template> _Part;
    float _Speed = 1;
};

DINO_REGISTER(BenchTextured, Script) {
    t.Field("_Pixels", &BenchTextured::_Pixels);
    t.Field("_Part", &BenchTextured::_Part);
    t.Field("_Speed", &BenchTextured::_Speed);
}

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A resources folder with the template and its assets, packed once; the folder is removed again.
std::vector<uint8_t> MakeBundle() {
    fs::path dir = fs::temp_directory_path() / ("dino_bench_bundle_" + std::to_string(::getpid()));
    std::mt19937 rng(1);
    std::string pixels(2 << 20, '\0');  // random bytes do not compress: the archive stays ~2 MB
    for (auto& c : pixels) c = static_cast<char>(rng());
    Write(dir / "Textures/atlas.txt", pixels);
    Write(
        dir / "Prefabs/part.prefab.json",
        R"({ "name": "part", "components": [ { "type": "BenchTextured", "_Pixels": "Textures/atlas" } ] })");
    std::string children;
    for (int i = 0; i < 40; ++i)
        children += std::string(i ? "," : "") + R"({ "name": "piece)" + std::to_string(i) +
                    R"(", "position": [)" + std::to_string(i) +
                    R"(, 0], "components": [ { "type": "BenchTextured", "_Pixels": "Textures/atlas",
                    "_Part": "Prefabs/part", "_Speed": 2 } ] })";
    Write(dir / "Prefabs/big_load.prefab.json", R"({ "name": "big_load", "children": [)" + children + "] }");
    std::vector<uint8_t> bytes;
    std::string error;
    if (!BundlePacker::Build({.resources = dir, .templatePath = "Prefabs/big_load"}, bytes, error))
        Log::Error(error);
    fs::remove_all(dir);
    return bytes;
}

void BM_LoadBundleAndInstantiate(benchmark::State& state) {
    Engine engine;
    const std::vector<uint8_t> bytes = MakeBundle();
    for (auto _ : state) {
        auto bundle = AssetBundle::LoadFromMemory(bytes, "big_load.dinobnd");
        auto t = bundle ? bundle->LoadAsset<Template>("big_load") : nullptr;
        if (!t) {
            state.SkipWithError("the bundle did not load");
            break;
        }
        SceneObject* copy = Instantiate(*t);
        benchmark::DoNotOptimize(copy);
        bundle->Unload(false);
        World::current->DestroyImmediate(copy);
    }
    state.counters["bundle_MB"] = static_cast<double>(bytes.size()) / (1 << 20);
}
BENCHMARK(BM_LoadBundleAndInstantiate)->Unit(benchmark::kMillisecond);

// The opening alone: unzipping, checking every file's CRC, reading the manifest.
void BM_OpenBundle(benchmark::State& state) {
    Engine engine;
    const std::vector<uint8_t> bytes = MakeBundle();
    for (auto _ : state) {
        auto bundle = AssetBundle::LoadFromMemory(bytes, "big_load.dinobnd");
        benchmark::DoNotOptimize(bundle);
    }
}
BENCHMARK(BM_OpenBundle)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dino
