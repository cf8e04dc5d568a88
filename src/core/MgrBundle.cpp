/*
 * Loads asset bundles by name, keeps them in one table and hands assets from them to the callers'
 * handlers. The two bundle loads only fetch; the four asset loads fill a Request, for which
 * IE_Load fetches the bundle if the table lacks it and passes it on to IE_Deliver. Awake has to
 * run before any load, as it sets the start of every address. A failed load does not call the
 * handler.
 */
#include "core/MgrBundle.h"

#include <string_view>

#include "core/ReleaseOnExit.h"
#include "core/UserData.h"
#include "platform/assets/AssetRequest.h"
#include "platform/assets/StreamingAssets.h"
#include "platform/bundle/AssetBundle.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/net/WebRequest.h"
#include "platform/reflect/Registry.h"

namespace dino {

static_assert(std::string_view(MgrBundle::m_FileSuffix) == StreamingAssets::kBundleSuffix,
              "bundles and level scenes share the streaming folder's suffix");

void MgrBundle::Awake() {
    // On Android the streaming path is already an address into the package; elsewhere it is a folder.
    // (Taken at wake for every platform: a load made before the first frame gets the right address.)
    const std::string folder = StreamingAssets::path().string() + "/";
    m_URL = Device::platform() == Platform::Android ? folder : "file://" + folder;
}

// The prefix from Awake already ends in a slash, and the suffix is added here, so callers pass the
// bare bundle name.
std::string MgrBundle::BundleURL(std::string_view bundleName) const {
    return m_URL + std::string(bundleName) + m_FileSuffix;
}

bool MgrBundle::Contains(std::string_view bundleName) const {
    return m_Bundlers.contains(bundleName);
}

void MgrBundle::Unload(std::string_view bundleName, bool force) {
    auto it = m_Bundlers.find(bundleName);
    if (it == m_Bundlers.end()) return;
    auto bundle = std::move(it->second);
    // The entry goes before the unloading, so a lookup can no longer find a bundle that is being
    // unloaded.
    m_Bundlers.erase(it);
    bundle->Unload(force);
}

void MgrBundle::Clear(bool force) {
    auto held = std::move(m_Bundlers);
    // A moved-from map is valid but its content is unspecified, so it is emptied explicitly.
    m_Bundlers.clear();
    for (auto& [name, bundle] : held) bundle->Unload(force);
}

Co MgrBundle::IE_LoadBundle(std::string bundleName) {
    return IE_Fetch(std::move(bundleName), false);
}
Co MgrBundle::IE_LoadCacheBundle(std::string bundleName) {
    return IE_Fetch(std::move(bundleName), true);
}

Co MgrBundle::IE_LoadAsset(std::string b, std::string o, InitHandler h, bool autoUnload) {
    // The empty braces leave the asset type at its default; the flags that may follow autoUnload
    // are cache, then async.
    return IE_Load({std::move(b), std::move(o), {}, std::move(h), autoUnload});
}
Co MgrBundle::IE_LoadCacheAsset(std::string b, std::string o, InitHandler h, bool autoUnload) {
    return IE_Load({std::move(b), std::move(o), {}, std::move(h), autoUnload, true});
}
Co MgrBundle::IE_LoadAssetAsync(std::string b, std::string o, InitHandler h, bool autoUnload) {
    return IE_Load({std::move(b), std::move(o), {}, std::move(h), autoUnload, false, true});
}
Co MgrBundle::IE_LoadCacheAssetAsync(std::string b, std::string o, InitHandler h, bool autoUnload) {
    return IE_Load({std::move(b), std::move(o), {}, std::move(h), autoUnload, true, true});
}

Co MgrBundle::IE_Fetch(std::string bundleName, bool cache) {
    if (Contains(bundleName)) co_return;
    const std::string address = BundleURL(bundleName);
    // When no cache was asked for, or BundleCache gives none, the bundle is fetched by a plain
    // request.
    std::optional<DownloadCache> downloads = cache ? UserData::BundleCache() : std::nullopt;
    ReleaseOnExit request{downloads ? downloads->Fetch(address, 0) : WebRequest::Get(address)};
    co_await *request.request;
    if (!request.request->error().empty()) {
        Log::Error(request.request->error());
        co_return;
    }
    // Two loads of one bundle may wait at once: the first to finish adds it, the second adds nothing.
    if (Contains(bundleName)) co_return;
    std::string error;
    auto bundle = AssetBundle::LoadFromMemory(request.request->bytes(), address, &error);
    if (!bundle) {
        Log::Error(error);
        co_return;
    }
    m_Bundlers.emplace(bundleName, std::move(bundle));
}

Co MgrBundle::IE_Load(Request r) {
    if (!Contains(r.bundleName)) {
        co_await IE_Fetch(r.bundleName, r.cache);
        // IE_Fetch reports its outcome only through the table: no entry means no bundle, and the
        // load ends without calling the handler.
        if (!Contains(r.bundleName)) co_return;
    }
    co_await IE_Deliver(r, m_Bundlers.find(r.bundleName)->second);
}

// Holding the bundle by shared_ptr keeps the object alive through the wait, even when Unload or
// Clear drops its entry meanwhile.
Co MgrBundle::IE_Deliver(Request r, std::shared_ptr<AssetBundle> bundle) {
    std::shared_ptr<Asset> asset;
    if (r.async) {
        auto request = bundle->LoadAssetAsync(r.objectName, r.assetType);  // logs its own failure
        co_await *request;
        asset = request->asset();
    } else {
        std::string error;
        asset = bundle->LoadAsset(r.objectName, r.assetType, &error);
        if (!asset) Log::Error(error);
    }
    // The handler comes before the automatic unload below, and an asset that has already been
    // released is not handed over.
    if (asset && !asset->released() && r.handler) r.handler(asset);
    if (!r.autoUnload) co_return;
    // Only the bundle this load used: one loaded under the same name meanwhile belongs to another load.
    auto it = m_Bundlers.find(r.bundleName);
    if (it != m_Bundlers.end() && it->second == bundle) Unload(r.bundleName, false);
}

DINO_REGISTER(MgrBundle, Script) {}

}  // namespace dino
