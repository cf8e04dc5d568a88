#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"

namespace dino {

class AssetRequest;

// The packaged resources: assets by resource path ("Prefabs/Player", "Textures/forest/apple_tree")
// from the built Resources/ folder, decoded by the AssetLoaders table. Loaded assets are cached and
// shared; the cache keeps one reference of its own. Main thread only.
//
// Assets whose loader says keepWhenUnused (textures) are not dropped at once when unused: they wait
// in a second tier, the kept assets, most recently let go first, within a budget of memoryBytes();
// a load finds them there. So the pictures of the title page, left for an island and come back to,
// are neither decoded nor uploaded again. Resources owns them; ClearCache empties both tiers.
class Resources {
  public:
    // Default: "<folder of the executable>/Resources"; the app's --resources option overrides it.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& root();
    static std::filesystem::path DefaultRoot();

    // Null when missing or undecodable; `error` (if given) says why, else a warning is logged.
    static std::shared_ptr<Asset> Load(std::string_view assetType, std::string_view path,
                                       std::string* error = nullptr);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path, std::string* error = nullptr) {
        return std::dynamic_pointer_cast<T>(Load(T::kAssetType, path, error));
    }
    // The same load on a later frame (see AssetRequest); a failure is logged as a warning too.
    static std::shared_ptr<AssetRequest> LoadAsync(std::string_view assetType, std::string_view path);
    template <class T>
    static std::shared_ptr<AssetRequest> LoadAsync(std::string_view path) {
        return LoadAsync(T::kAssetType, path);
    }
    static bool Exists(std::string_view assetType, std::string_view path);
    // Reads a file of the resources folder; false when it is missing or unreadable.
    static bool ReadFile(std::string_view relativePath, std::vector<uint8_t>& out);
    // Resource paths come from data files: true only for a relative path that stays inside the folder.
    static bool IsSafePath(std::string_view path);

    // Drops every cached asset that nobody but a cache holds (this one and every registered sweeper,
    // e.g. a loaded bundle's), until nothing more goes; returns how many. Those kept when unused move
    // to the kept tier, the oldest of which go when it is over its budget.
    static size_t UnloadUnusedAssets();
    // A sweeper drops what only its own cache holds and returns how many it dropped.
    static int AddUnusedAssetSweeper(std::function<size_t()> sweeper);
    static void RemoveUnusedAssetSweeper(int id);

    // Memory is managed by reference counts; "collecting garbage" only runs the registered hooks
    // (a debug overlay counting collections, a test).
    static void CollectGarbage();
    static int AddGarbageCollectionHook(std::function<void()> hook);
    static void RemoveGarbageCollectionHook(int id);

    static constexpr size_t kDefaultKeptBytes = 16u << 20;
    // The kept tier's budget in bytes of memoryBytes(); 0 keeps nothing. Trims at once.
    static void SetKeptBudget(size_t bytes);
    static size_t keptCount();
    static size_t keptBytes();

    static size_t cachedCount();
    // Sum of memoryBytes() of the cached assets.
    static size_t cachedBytes();
    static void ClearCache();
};

}  // namespace dino
