#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/Asset.h"
#include "platform/object/Script.h"

namespace dino {

class AssetBundle;
class WebRequest;

// Asset bundles by name from the streaming folder (one file per bundle, name + m_FileSuffix), held in
// m_Bundlers until unloaded, and named assets delivered from them to a handler.
//
// The IE_ operations are timed sequences: the caller starts one on a long-lived script of its own
// (StartSequence) and may await it. A handler is called at most once, on the main thread, only with
// an asset that exists, and before autoUnload lets go of the bundle. Whatever fails (a missing or
// broken bundle file, a missing asset) is logged once, and the handler is simply never called.
class MgrBundle : public Script {
    DINO_COMPONENT(MgrBundle)
  public:
    using InitHandler = std::function<void(std::shared_ptr<Asset>)>;

    bool Contains(std::string_view bundleName) const;
    // With `force`, every asset loaded from the bundle is released too. A name not held does nothing.
    void Unload(std::string_view bundleName, bool force);
    void Clear(bool force);

    Co IE_LoadBundle(std::string bundleName);
    // Through the engine's download cache, version 0.
    Co IE_LoadCacheBundle(std::string bundleName);

    Co IE_LoadAsset(std::string bundleName, std::string objectName, InitHandler initHandler, bool autoUnload);
    Co IE_LoadCacheAsset(std::string bundleName, std::string objectName, InitHandler initHandler,
                         bool autoUnload);
    Co IE_LoadAssetAsync(std::string bundleName, std::string objectName, InitHandler initHandler,
                         bool autoUnload);
    Co IE_LoadCacheAssetAsync(std::string bundleName, std::string objectName, InitHandler initHandler,
                              bool autoUnload);
    // Only an asset of type T with that name.
    template <class T>
    Co IE_LoadAsset(std::string bundleName, std::string objectName, std::function<void(std::shared_ptr<T>)> h,
                    bool autoUnload) {
        return IE_Load(
            {std::move(bundleName), std::move(objectName), T::kAssetType, Typed(std::move(h)), autoUnload});
    }
    template <class T>
    Co IE_LoadCacheAsset(std::string bundleName, std::string objectName,
                         std::function<void(std::shared_ptr<T>)> h, bool autoUnload) {
        return IE_Load({std::move(bundleName), std::move(objectName), T::kAssetType, Typed(std::move(h)),
                        autoUnload, true});
    }
    template <class T>
    Co IE_LoadAssetAsync(std::string bundleName, std::string objectName,
                         std::function<void(std::shared_ptr<T>)> h, bool autoUnload) {
        return IE_Load({std::move(bundleName), std::move(objectName), T::kAssetType, Typed(std::move(h)),
                        autoUnload, false, true});
    }
    template <class T>
    Co IE_LoadCacheAssetAsync(std::string bundleName, std::string objectName,
                              std::function<void(std::shared_ptr<T>)> h, bool autoUnload) {
        return IE_Load({std::move(bundleName), std::move(objectName), T::kAssetType, Typed(std::move(h)),
                        autoUnload, true, true});
    }

    // m_URL + name + m_FileSuffix.
    std::string BundleURL(std::string_view bundleName) const;
    const std::string& url() const { return m_URL; }
    static constexpr const char* m_FileSuffix = ".dinobnd";  // the streaming folder's bundle suffix

  protected:
    void Awake() override;

  private:
    struct Request {
        std::string bundleName;
        std::string objectName;
        std::string assetType;  // empty: any type
        InitHandler handler;
        bool autoUnload = false;
        bool cache = false;
        bool async = false;
    };
    template <class T>
    static InitHandler Typed(std::function<void(std::shared_ptr<T>)> h) {
        if (!h) return {};
        return [h = std::move(h)](std::shared_ptr<Asset> a) {
            if (auto t = std::dynamic_pointer_cast<T>(a)) h(std::move(t));
        };
    }
    Co IE_Load(Request r);
    Co IE_Fetch(std::string bundleName, bool cache);
    Co IE_Deliver(Request r, std::shared_ptr<AssetBundle> bundle);

    std::map<std::string, std::shared_ptr<AssetBundle>, std::less<>> m_Bundlers;
    std::string m_URL;
};

}  // namespace dino
