/*
 * Opens a zip archive as a bundle, checks it against its manifest, and decodes its entries into
 * shared assets on demand. LoadFromFile hands its bytes to LoadFromMemory, which runs Open and
 * then Register, so a bundle hooks into Resources, AssetResolver and the SceneManager after its
 * checks have passed. LoadAsset turns a name into an entry index with Find, and Decode fills
 * cache_ under that index, re-entering itself for references between entries. The hooks hold weak
 * pointers, so they do not keep the bundle alive, and Unload withdraws them.
 */
#include "platform/bundle/AssetBundle.h"

#include <fstream>

#include "platform/assets/AssetLoader.h"
#include "platform/assets/AssetRequest.h"
#include "platform/assets/AssetResolver.h"
#include "platform/assets/Resources.h"
#include "platform/bundle/ZipArchive.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace dino {

namespace {
std::string Quote(std::string_view s) {
    std::string q;
    q.reserve(s.size() + 2);
    q.append(1, '"').append(s).append(1, '"');
    return q;
}
}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::span<const uint8_t> bytes, std::string label,
                                                         std::string* error) {
    // The constructor is private, so make_shared cannot call it. A shared_ptr has to own the
    // object before Register runs, as weak_from_this gives an empty pointer until then.
    std::shared_ptr<AssetBundle> b(new AssetBundle());
    b->label_ = std::move(label);
    std::string err;
    if (!b->Open(bytes, err)) {
        err = b->label_ + ": " + err;
        if (error)
            *error = std::move(err);
        else
            Log::Error(err);
        return nullptr;
    }
    b->Register();
    return b;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file,
                                                       std::string* error) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (!in || in.bad()) {
        std::string err = file.string() + ": cannot be read";
        if (error)
            *error = err;
        else
            Log::Error(err);
        return nullptr;
    }
    return LoadFromMemory(bytes, file.string(), error);
}

AssetBundle::~AssetBundle() {
    Unload(false);
}

// Every check runs before anything is registered, so a refused bundle leaves no trace.
bool AssetBundle::Open(std::span<const uint8_t> bytes, std::string& error) {
    if (!ZipArchive::Read(bytes, files_, error)) return false;
    auto m = files_.find(BundleManifest::kFileName);
    if (m == files_.end())
        return error = std::string("holds no ") + BundleManifest::kFileName + " (not an asset bundle)", false;
    std::string text(m->second.begin(), m->second.end());
    if (!BundleManifest::Parse(text, manifest_, error))
        return error = std::string(BundleManifest::kFileName) + ": " + error, false;
    for (size_t i = 0; i < manifest_.entries.size(); ++i) {
        const BundleEntry& e = manifest_.entries[i];
        std::string where = std::string(BundleManifest::kFileName) + ": entries[" + std::to_string(i) + "]: ";
        if (!files_.contains(e.file))
            return error = where + "lists " + Quote(e.file) + ", which the archive does not hold", false;
        if (e.type != BundleManifest::kSceneType && !AssetLoaders::Find(e.type))
            return error = where + "no loader for assets of type " + e.type + " in this build", false;
    }
    files_.erase(BundleManifest::kFileName);
    return true;
}

void AssetBundle::Register() {
    loaded_ = true;
    std::weak_ptr<AssetBundle> self = weak_from_this();
    // A strong pointer here would keep the bundle alive for as long as the sweeper is registered,
    // and the destructor that removes the sweeper would not run.
    sweeperId_ = Resources::AddUnusedAssetSweeper([self] {
        auto b = self.lock();
        return b ? b->SweepUnused() : 0;
    });
    if (manifest_.kind != BundleKind::Scene) return;

    // The scene manager reads the scene later (at the end of a frame, or a frame into an asynchronous
    // load), outside any Scope of ours: its references find the bundle's assets through a mount.
    mountId_ = AssetResolver::Mount([self](std::string_view type, std::string_view path, std::string& error) {
        auto b = self.lock();
        int i = b ? b->FindExact(type, path) : -1;
        return i < 0 ? nullptr : b->Decode(static_cast<size_t>(i), error);
    });
    // Cannot be null: Parse refuses a manifest whose main asset is not among its entries.
    const BundleEntry& scene = *manifest_.mainEntry();
    // Without a manager sceneName_ stays empty, which tells Unload there is no scene source to
    // remove; the mount above stays in place.
    if (!SceneManager::current) {
        Log::Warning(label_ + ": no SceneManager to take its scene " + Quote(scene.name));
        return;
    }
    sceneName_ = scene.name;
    SceneManager::current->AddSceneSource(
        sceneName_, [self, file = scene.file](std::string& text, std::string& fileName, std::string& error) {
            auto b = self.lock();
            // The bundle may be alive yet unloaded, with files_ already empty, and at() would then
            // throw; so loaded_ is tested as well as the pointer.
            if (!b || !b->loaded_) return error = "the scene's bundle was unloaded", false;
            const auto& bytes = b->files_.at(file);
            text.assign(bytes.begin(), bytes.end());
            fileName = b->label_ + ":" + file;
            return true;
        });
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    // Also stops a bundle that Open refused, whose destructor comes here with nothing registered.
    if (!loaded_) return;
    loaded_ = false;
    if (!sceneName_.empty() && SceneManager::current) SceneManager::current->RemoveSceneSource(sceneName_);
    if (mountId_) AssetResolver::Unmount(mountId_);
    Resources::RemoveUnusedAssetSweeper(sweeperId_);
    // The cache holds every asset of the bundle that is still alive (the sweep only drops the ones
    // nobody else holds), so it is the list of what to release.
    if (unloadAllLoadedObjects)
        for (auto& [i, a] : cache_) a->Release();
    cache_.clear();
    // manifest_ is kept, so name, Contains and AllAssetNames still answer after unloading, while
    // archiveBytes and cachedCount give 0.
    files_.clear();
}

// Tries full paths first and short names second, and in each pass the main asset before the others
// in manifest order. Take entry 0 at "Icons/egg" and entry 1, the main one, at "Prefabs/egg", both
// with the short name "egg": "egg" without a type gives 1, and with entry 0's own type gives 0.
int AssetBundle::Find(std::string_view name, std::string_view type) const {
    const auto& es = manifest_.entries;
    auto matches = [&](const BundleEntry& e, bool byPath) {
        if (!type.empty() && e.type != type) return false;
        if (type.empty() && e.type == BundleManifest::kSceneType) return false;
        return byPath ? e.path == name : e.name == name;
    };
    for (bool byPath : {true, false}) {
        if (const BundleEntry* m = manifest_.mainEntry(); m && matches(*m, byPath))
            return static_cast<int>(m - es.data());
        for (size_t i = 0; i < es.size(); ++i)
            if (matches(es[i], byPath)) return static_cast<int>(i);
    }
    return -1;
}

// References between assets use this: they give the type and the whole path, so short names do not
// count. Parse refuses a repeated pair of type and path, so at most one entry fits.
int AssetBundle::FindExact(std::string_view type, std::string_view path) const {
    const auto& es = manifest_.entries;
    for (size_t i = 0; i < es.size(); ++i)
        if (es[i].type == type && es[i].path == path) return static_cast<int>(i);
    return -1;
}

bool AssetBundle::Contains(std::string_view name) const {
    for (const auto& e : manifest_.entries)
        if (e.path == name || e.name == name) return true;
    return false;
}

std::vector<std::string> AssetBundle::AllAssetNames() const {
    std::vector<std::string> names;
    for (const auto& e : manifest_.entries) names.push_back(e.path);
    return names;
}

size_t AssetBundle::archiveBytes() const {
    size_t sum = 0;
    for (auto& [name, bytes] : files_) sum += bytes.size();
    return sum;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view name, std::string_view type,
                                              std::string* error) {
    std::string err;
    std::shared_ptr<Asset> asset;
    int i = loaded_ ? Find(name, type) : -1;
    if (!loaded_)
        err = label_ + ": unloaded; cannot load " + Quote(name);
    else if (i < 0)
        err = label_ + ": holds no " + (type.empty() ? std::string("asset") : std::string(type)) + " " +
              Quote(name);
    else
        asset = Decode(static_cast<size_t>(i), err);
    if (!asset) {
        if (error)
            *error = std::move(err);
        else
            Log::Warning(err);
    }
    return asset;
}

std::shared_ptr<AssetRequest> AssetBundle::LoadAssetAsync(std::string_view name, std::string_view type) {
    std::weak_ptr<AssetBundle> self = weak_from_this();
    // The job runs after this call returns, so name and type are copied out of their views, and
    // the label is copied for the message needed when the bundle itself is gone.
    return AssetRequest::Start(
        label_ + " asset " + Quote(name),
        [self, label = label_, name = std::string(name), type = std::string(type)](std::string& error) {
            auto b = self.lock();
            std::shared_ptr<Asset> a;
            if (!b)
                error = label + ": unloaded; cannot load " + Quote(name);
            else
                a = b->LoadAsset(name, type, &error);
            // LoadAsset was given an error string and so logged nothing; this is the one warning.
            if (!a) Log::Warning(error);
            return a;
        });
}

std::shared_ptr<Asset> AssetBundle::Decode(size_t index, std::string& error) {
    if (auto it = cache_.find(index); it != cache_.end()) return it->second;
    const BundleEntry& e = manifest_.entries[index];
    // While A decodes and refers to B, decoding_ holds both; if B refers back to A, A is found
    // here and the recursion ends with an error instead of running on.
    if (decoding_.contains(index))
        return error = Fail(e.type + " " + Quote(e.path) + " refers to itself (circular reference)"), nullptr;
    const AssetLoaderInfo* loader = AssetLoaders::Find(e.type);
    if (!loader) return error = Fail("a " + e.type + " cannot be loaded as an asset"), nullptr;

    std::weak_ptr<AssetBundle> self = weak_from_this();
    // The scope is in force while the loader runs, so the references it resolves come here first:
    // an exact match in the bundle is decoded recursively, anything else goes to the default
    // resolver.
    AssetResolver::Scope scope([self](std::string_view type, std::string_view path, std::string& err) {
        auto b = self.lock();
        int i = b && b->loaded_ ? b->FindExact(type, path) : -1;
        return i < 0 ? AssetResolver::ResolveDefault(type, path, err)
                     : b->Decode(static_cast<size_t>(i), err);
    });
    std::string err;
    decoding_.insert(index);
    auto asset = loader->decode(e.path, files_.at(e.file), err);
    // Cleared after a failed decode too, or the next try would be reported as a circular
    // reference.
    decoding_.erase(index);
    if (!asset) {
        // Data-file errors already name the file inside the archive.
        if (err.find(e.file) == std::string::npos)
            err = e.file + ": " + (err.empty() ? "cannot be decoded" : err);
        return error = Fail(err), nullptr;
    }
    asset->setPath(e.path);
    cache_.emplace(index, asset);
    return asset;
}

// A count of 1 means the cache is the sole owner. Entries go in index order: if asset 0 holds the
// last other pointer to asset 1, dropping 0 lets 1 go in the same pass, but the other way round 0
// stays until the next sweep.
size_t AssetBundle::SweepUnused() {
    return std::erase_if(cache_, [](const auto& kv) { return kv.second.use_count() == 1; });
}

std::string AssetBundle::Fail(std::string_view what) const {
    return label_ + ": " + std::string(what);
}

}  // namespace dino
