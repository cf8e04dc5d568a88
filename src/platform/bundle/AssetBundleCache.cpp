/*
 * Keeps bundles by name in two maps, those being fetched and those loaded. Load starts a web
 * request and files it under `loading`; the completion handler takes that entry out, opens the
 * bytes as a bundle, stores it under `loaded` and finishes the AssetBundleRequest that the callers
 * share. The handler reaches the maps through a weak pointer and looks for its own entry, so a
 * completion that comes after Unload, Clear or destruction changes nothing.
 */
#include "platform/bundle/AssetBundleCache.h"

#include <map>

#include "platform/assets/StreamingAssets.h"
#include "platform/bundle/AssetBundle.h"
#include "platform/bundle/AssetBundleRequest.h"
#include "platform/log/Log.h"
#include "platform/net/WebRequest.h"

namespace dino {

namespace {
// Bundles are a few MB; this is only a guard against a runaway answer.
constexpr std::size_t kMaxBundleBytes = std::size_t(256) << 20;
}  // namespace

struct AssetBundleCache::State {
    struct Loading {
        std::shared_ptr<AssetBundleRequest> request;
        std::shared_ptr<WebRequest> web;
    };
    std::map<std::string, std::shared_ptr<AssetBundle>, std::less<>> loaded;
    std::map<std::string, Loading, std::less<>> loading;

    // Callers take the entry out of the map first, so whatever Finish sets off already finds the
    // name free for a new load.
    static void Cancel(Loading& l) {
        l.web->Release();
        l.request->Finish(nullptr, "bundle \"" + l.request->bundleName() + "\" was unloaded while it loaded");
    }
};

AssetBundleCache::AssetBundleCache() : state_(std::make_shared<State>()) {}

AssetBundleCache::~AssetBundleCache() {
    for (auto& [name, l] : state_->loading) l.web->Release();
}

std::shared_ptr<AssetBundleRequest> AssetBundleCache::Load(const std::string& name) {
    return Load(name, StreamingAssets::BundleAddress(name));
}

std::shared_ptr<AssetBundleRequest> AssetBundleCache::Load(const std::string& name,
                                                           const std::string& address) {
    State& s = *state_;
    if (auto it = s.loading.find(name); it != s.loading.end()) return it->second.request;
    auto request = std::make_shared<AssetBundleRequest>(name);
    if (auto it = s.loaded.find(name); it != s.loaded.end()) {
        request->Finish(it->second, {});
        return request;
    }
    auto web = WebRequest::Get(address, WebRequestOptions{.maxBytes = kMaxBundleBytes});
    // Filed before the handler is attached, because the handler looks for this entry and does
    // nothing without it.
    s.loading[name] = {request, web};
    std::weak_ptr<State> weak = state_;
    // Runs inside the web poll; `web` is kept by the entry, so the handler holds only a raw pointer.
    web->OnCompleted([weak, name, address, w = web.get()] {
        auto st = weak.lock();
        if (!st) return;
        auto it = st->loading.find(name);
        // If the name was unloaded and requested again, the entry belongs to a newer web request,
        // and the older answer is dropped here.
        if (it == st->loading.end() || it->second.web.get() != w) return;
        // `l` keeps the web request, and with it the bytes read below, alive once the entry is
        // erased.
        State::Loading l = std::move(it->second);
        st->loading.erase(it);
        std::string err = l.web->error();
        std::shared_ptr<AssetBundle> bundle;
        if (err.empty()) bundle = AssetBundle::LoadFromMemory(l.web->bytes(), address, &err);
        if (bundle && bundle->name() != name) {
            err = address + ": holds bundle \"" + bundle->name() + "\", not \"" + name + "\"";
            // LoadFromMemory has already registered the bundle, so one that calls itself "hen" but
            // was fetched as "egg" has to be withdrawn again.
            bundle->Unload(false);
            bundle.reset();
        }
        if (bundle)
            st->loaded[name] = bundle;
        else
            Log::Error(err);
        l.request->Finish(bundle, bundle ? std::string() : err);
    });
    return request;
}

bool AssetBundleCache::Contains(std::string_view name) const {
    return state_->loaded.contains(name);
}
bool AssetBundleCache::IsLoading(std::string_view name) const {
    return state_->loading.contains(name);
}

std::shared_ptr<AssetBundle> AssetBundleCache::Find(std::string_view name) const {
    auto it = state_->loaded.find(name);
    return it == state_->loaded.end() ? nullptr : it->second;
}

void AssetBundleCache::Unload(std::string_view name, bool unloadAllLoadedObjects) {
    State& s = *state_;
    if (auto it = s.loading.find(name); it != s.loading.end()) {
        State::Loading l = std::move(it->second);
        s.loading.erase(it);
        State::Cancel(l);
    }
    if (auto it = s.loaded.find(name); it != s.loaded.end()) {
        auto bundle = std::move(it->second);
        s.loaded.erase(it);
        bundle->Unload(unloadAllLoadedObjects);
    }
}

void AssetBundleCache::Clear(bool unloadAllLoadedObjects) {
    // The map is moved out before anything is cancelled, so a load started from a finishing
    // request lands in the emptied map and is not touched by this loop.
    auto loading = std::move(state_->loading);
    state_->loading.clear();
    for (auto& [name, l] : loading) State::Cancel(l);
    auto loaded = std::move(state_->loaded);
    state_->loaded.clear();
    for (auto& [name, b] : loaded) b->Unload(unloadAllLoadedObjects);
}

}  // namespace dino
