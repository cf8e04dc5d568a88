#include "BundleUse.h"

#include <string>

#include "platform/assets/Resources.h"
#include "platform/bundle/AssetBundle.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace dino::fuzz {

void UseBundle(std::span<const std::uint8_t> bytes) {
    std::string error;
    auto bundle = AssetBundle::LoadFromMemory(bytes, "fuzz.dinobnd", &error);
    if (!bundle) return Log::Warning(error);
    for (const auto& name : bundle->AllAssetNames())
        if (!bundle->LoadAsset(name, {}, &error)) Log::Warning(error);
    // A level's scene is read by the scene manager, as when the game switches to it; an empty scene
    // then takes its place so the next input starts from nothing.
    if (bundle->kind() == BundleKind::Scene && SceneManager::current) {
        if (const BundleEntry* scene = bundle->manifest().mainEntry()) {
            if (!SceneManager::current->LoadSceneNow(scene->name, &error)) Log::Warning(error);
            SceneManager::current->LoadSceneFromText("fuzz-empty", R"({"objects": []})");
        }
    }
    bundle->Unload(true);
    bundle.reset();
    Resources::UnloadUnusedAssets();
}

}  // namespace dino::fuzz
