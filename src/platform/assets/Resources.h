#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"

namespace dino {

// The packaged resources: assets by resource path ("Prefabs/Player", "Textures/forest/apple_tree")
// from the built Resources/ folder, decoded by the AssetLoaders table. Loaded assets are cached and
// shared; the cache keeps one reference of its own.
class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& root();

    // Null when missing or undecodable; `error` (if given) says why, else a warning is logged.
    static std::shared_ptr<Asset> Load(std::string_view assetType, std::string_view path, std::string* error = nullptr);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path, std::string* error = nullptr) {
        return std::dynamic_pointer_cast<T>(Load(T::kAssetType, path, error));
    }
    static bool Exists(std::string_view assetType, std::string_view path);
    // Reads a file of the resources folder; false when it is missing or unreadable.
    static bool ReadFile(std::string_view relativePath, std::vector<uint8_t>& out);

    // Drops every cached asset that nobody but the cache holds; returns how many.
    static size_t UnloadUnusedAssets();
    static size_t cachedCount();
    static void ClearCache();
};

}  // namespace dino
