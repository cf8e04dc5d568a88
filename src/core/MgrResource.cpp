/*
 * Turns a folder kind and an object name into a resource path and loads the asset found there.
 * Both public loads end in LoadTyped; the untyped one first probes the registered loaders to learn
 * which asset type has a file at the path.
 */
#include "core/MgrResource.h"

#include "platform/assets/AssetLoader.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/reflect/Registry.h"

namespace dino {

std::optional<std::string> MgrResource::PathOf(std::string_view objectName, ResourceRoot type) {
    // Null marks a value that matches no case, which keeps it apart from Root's empty prefix: Root
    // with "a" gives "a", an unlisted value gives nothing.
    const char* prefix = nullptr;
    switch (type) {
        case ResourceRoot::Root:
            prefix = "";
            break;
        case ResourceRoot::JsonRoot:
            prefix = "Jsons/";
            break;
        case ResourceRoot::PrefabRoot:
            prefix = "Prefabs/";
            break;
        case ResourceRoot::AnimationRoot:
            prefix = "Animations/";
            break;
        case ResourceRoot::TextureRoot:
            prefix = "Textures/";
            break;
        case ResourceRoot::AudioRoot:
            prefix = "Audios/";
            break;
    }
    if (!prefix) return std::nullopt;
    return prefix + std::string(objectName);
}

std::shared_ptr<Asset> MgrResource::Load(std::string_view objectName, ResourceRoot type) {
    auto path = PathOf(objectName, type);
    if (!path) return nullptr;
    // The first type with a file decides: if that file then fails to load, later types are not
    // tried.
    for (const AssetLoaderInfo* loader : AssetLoaders::All())
        if (Resources::Exists(loader->assetType, *path))
            return LoadTyped(objectName, type, loader->assetType);
    return nullptr;
}

std::shared_ptr<Asset> MgrResource::LoadTyped(std::string_view objectName, ResourceRoot type,
                                              std::string_view assetType) {
    auto path = PathOf(objectName, type);
    if (!path) return nullptr;
    std::string error;
    auto asset = Resources::Load(assetType, *path, &error);
    // Checked only after a failed load, so a missing file stays silent while one that exists but
    // does not load is logged.
    if (!asset && Resources::Exists(assetType, *path)) Log::Error(error);
    return asset;
}

DINO_REGISTER(MgrResource, Script) {}

}  // namespace dino
