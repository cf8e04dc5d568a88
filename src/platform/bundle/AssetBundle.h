#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/bundle/BundleManifest.h"

namespace dino {

class AssetRequest;

// One asset bundle opened from memory: a zip archive holding manifest.json and the files of a
// template or a scene with every asset it needs (format: BundleManifest). Opening checks the whole
// archive and refuses it, naming it and the failed check, before anything is registered.
//
// Assets decode on request through the AssetLoaders, with references resolved from the bundle first
// (then the resources), and are shared: asking twice gives the same object. A scene bundle makes its
// scene loadable by name through SceneManager::current until it is unloaded. Main thread only.
class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
  public:
    // `label` names the bundle in messages (its file name or address). Null when refused; `error`
    // (if given) says why, else the error is logged.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::span<const uint8_t> bytes, std::string label,
                                                       std::string* error = nullptr);
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file,
                                                     std::string* error = nullptr);

    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;
    // Unloads, keeping the loaded assets.
    ~AssetBundle();

    const std::string& name() const { return manifest_.name; }
    const std::string& label() const { return label_; }
    BundleKind kind() const { return manifest_.kind; }
    const BundleManifest& manifest() const { return manifest_; }
    bool isLoaded() const { return loaded_; }

    // `name` is an asset's resource path ("Prefabs/egg") or short name ("egg").
    bool Contains(std::string_view name) const;
    // Resource paths of every asset, in the manifest's order.
    std::vector<std::string> AllAssetNames() const;

    // Null when the bundle holds no such asset (of that type), it cannot be decoded, or the bundle was
    // unloaded; `error` (if given) says why, else a warning is logged. An empty type takes any type,
    // the main asset first.
    std::shared_ptr<Asset> LoadAsset(std::string_view name, std::string_view type = {},
                                     std::string* error = nullptr);
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name, std::string* error = nullptr) {
        return std::dynamic_pointer_cast<T>(LoadAsset(name, T::kAssetType, error));
    }
    // The same on a later frame (AssetRequest); a failure is logged as a warning too.
    std::shared_ptr<AssetRequest> LoadAssetAsync(std::string_view name, std::string_view type = {});
    template <class T>
    std::shared_ptr<AssetRequest> LoadAssetAsync(std::string_view name) {
        return LoadAssetAsync(name, T::kAssetType);
    }

    // Frees the archive's content and withdraws the scene. With unloadAllLoadedObjects, every asset
    // loaded from the bundle is released too (Asset::released(); holders keep a valid, empty object);
    // without, they stay usable. Unloading again does nothing.
    void Unload(bool unloadAllLoadedObjects);

    // Decoded assets held by the bundle's own cache (released unreferenced ones go with
    // Resources::UnloadUnusedAssets).
    size_t cachedCount() const { return cache_.size(); }
    size_t archiveBytes() const;

  private:
    AssetBundle() = default;
    bool Open(std::span<const uint8_t> bytes, std::string& error);
    void Register();
    // Index of the entry `name` names, preferring `type` and the main asset; -1 when none.
    int Find(std::string_view name, std::string_view type) const;
    int FindExact(std::string_view type, std::string_view path) const;
    std::shared_ptr<Asset> Decode(size_t index, std::string& error);
    size_t SweepUnused();
    std::string Fail(std::string_view what) const;

    std::string label_;
    BundleManifest manifest_;
    std::map<std::string, std::vector<uint8_t>, std::less<>> files_;
    std::map<size_t, std::shared_ptr<Asset>> cache_;  // by entry index
    std::set<size_t> decoding_;                       // entries being decoded (a cycle guard)
    std::string sceneName_;                           // the scene registered with the SceneManager
    int mountId_ = 0;
    int sweeperId_ = 0;
    bool loaded_ = false;
};

}  // namespace dino
