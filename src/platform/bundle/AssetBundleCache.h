#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace dino {

class AssetBundle;
class AssetBundleRequest;

// Loaded bundles by name, each fetched once: the bundle file is fetched by web request (file:// or
// http(s)://; the default address is StreamingAssets::BundleAddress(name)), opened from memory, and
// kept until unloaded. A request for a bundle that is loading returns the request already under way;
// one for a loaded bundle returns a request that is already done. Failures are logged as errors,
// and the name stays free for a later try. Main thread only; needs the NetModule running.
class AssetBundleCache {
  public:
    AssetBundleCache();
    // Cancels the loads under way (their requests never complete) and lets go of the bundles; a
    // bundle nobody else holds is unloaded keeping its assets.
    ~AssetBundleCache();
    AssetBundleCache(const AssetBundleCache&) = delete;
    AssetBundleCache& operator=(const AssetBundleCache&) = delete;

    std::shared_ptr<AssetBundleRequest> Load(const std::string& bundleName);
    std::shared_ptr<AssetBundleRequest> Load(const std::string& bundleName, const std::string& address);

    bool Contains(std::string_view bundleName) const;  // loaded (not merely loading)
    bool IsLoading(std::string_view bundleName) const;
    std::shared_ptr<AssetBundle> Find(std::string_view bundleName) const;

    // A loaded bundle is unloaded (with or without its assets) and forgotten; a loading one is
    // cancelled, its request completing with an error. A name that is not held does nothing.
    void Unload(std::string_view bundleName, bool unloadAllLoadedObjects);
    void Clear(bool unloadAllLoadedObjects);

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace dino
