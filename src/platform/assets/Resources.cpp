/*
 * Loads assets from the resources folder and shares them through two tiers kept in one static
 * Cache. Load looks in the live map, then in the kept list, and only then reads and decodes a
 * file. UnloadUnusedAssets moves assets the other way, from the live map to the kept list or out
 * of memory. Decoders may call back into Load for what their asset refers to, so the keys being
 * decoded are tracked as well.
 */
#include "platform/assets/Resources.h"

#include <fstream>
#include <list>
#include <map>
#include <set>
#include <vector>

#include "platform/assets/AssetLoader.h"
#include "platform/assets/AssetRequest.h"
#include "platform/assets/ExecutableDir.h"
#include "platform/log/Log.h"

namespace dino {

namespace {
template <class Fn>
struct Hooks {
    // Ids count up from 1 and are not reused, so removing an id twice cannot hit a later hook.
    std::vector<std::pair<int, Fn>> list;
    int next = 1;
    int Add(Fn fn) {
        list.emplace_back(next, std::move(fn));
        return next++;
    }
    void Remove(int id) {
        std::erase_if(list, [id](auto& p) { return p.first == id; });
    }
};

struct Entry {
    std::shared_ptr<Asset> asset;
    bool keepWhenUnused = false;
};

// Assets nobody used any more, most recently let go first, within a budget of memoryBytes() (as
// counted when each came in).
struct Kept {
    struct Item {
        std::string key;
        std::shared_ptr<Asset> asset;
        // The size counted on entry. Subtracting this same number later keeps the total exact even
        // if memoryBytes() has changed since.
        size_t bytes;
    };
    std::list<Item> order;
    size_t bytes = 0;
    size_t budget = Resources::kDefaultKeptBytes;

    // Removes the item as it hands it over, so an asset is in one tier at a time.
    std::shared_ptr<Asset> Take(std::string_view key) {
        for (auto it = order.begin(); it != order.end(); ++it)
            if (it->key == key) {
                std::shared_ptr<Asset> a = std::move(it->asset);
                bytes -= it->bytes;
                order.erase(it);
                return a;
            }
        return nullptr;
    }
    void Add(std::string key, std::shared_ptr<Asset> a) {
        // Trimming comes before measuring, so the budget is charged only for what stays in memory.
        a->TrimWhileUnused();
        const size_t size = a->memoryBytes();
        bytes += size;
        order.push_front({std::move(key), std::move(a), size});
        Trim();
    }
    void Trim() {
        // The oldest go first. With a budget of 16 MiB, adding 8 to a kept 10 makes 18, so the 10
        // is dropped and 8 remains. An asset larger than the whole budget pushes out everything,
        // itself last.
        while (bytes > budget && !order.empty()) {
            bytes -= order.back().bytes;
            order.pop_back();
        }
    }
    void Clear() {
        order.clear();
        bytes = 0;
    }
};

struct Cache {
    std::filesystem::path root = Resources::DefaultRoot();
    std::map<std::string, Entry, std::less<>> assets;  // "Type:path"
    Kept kept;
    std::set<std::string, std::less<>> decoding;  // keys being decoded now
    Hooks<std::function<size_t()>> sweepers;
    Hooks<std::function<void()>> gcHooks;
};
Cache& C() {
    static Cache c;
    return c;
}
}  // namespace

bool Resources::IsSafePath(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // The bound includes p.size() so that a trailing slash is caught: for "a/" the second round
    // starts at 2, finds an empty part and rejects the path.
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        std::string_view part =
            p.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == ".." || part == "." || part.empty()) return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

std::filesystem::path Resources::DefaultRoot() {
    return ExecutableDir() / "Resources";
}
void Resources::SetRoot(std::filesystem::path r) {
    // Cache keys do not contain the root, so assets already cached are still returned for their
    // paths until ClearCache.
    C().root = std::move(r);
}
const std::filesystem::path& Resources::root() {
    return C().root;
}

bool Resources::ReadFile(std::string_view rel, std::vector<uint8_t>& out) {
    if (!IsSafePath(rel)) return false;
    std::ifstream in(C().root / std::string(rel), std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

std::shared_ptr<Asset> Resources::Load(std::string_view type, std::string_view path, std::string* error) {
    std::string key = std::string(type) + ":" + std::string(path);
    auto& cache = C().assets;
    if (auto it = cache.find(key); it != cache.end()) return it->second.asset;

    auto fail = [&](std::string msg) -> std::shared_ptr<Asset> {
        if (error)
            *error = msg;
        else
            Log::Warning(msg);
        return nullptr;
    };
    const AssetLoaderInfo* loader = AssetLoaders::Find(type);
    if (!loader)
        return fail("no loader for assets of type " + std::string(type) + " (loading " + std::string(path) +
                    ")");
    // Only assets flagged keepWhenUnused enter the kept tier, so the flag is set again here
    // without asking the loader.
    if (auto again = C().kept.Take(key)) {
        cache.emplace(key, Entry{again, true});
        return again;
    }
    if (!IsSafePath(path)) return fail("bad resource path \"" + std::string(path) + "\"");
    // A template that contains itself, directly or through others, would otherwise recurse forever.
    if (C().decoding.contains(key))
        return fail(std::string(type) + " \"" + std::string(path) +
                    "\" refers to itself (circular reference)");
    std::vector<uint8_t> bytes;
    // A file that cannot be read leads to the next extension, but one that cannot be decoded ends
    // the search: with .png and .jpg, a broken .png fails the load even if a .jpg exists.
    for (const auto& ext : loader->extensions) {
        std::string file = std::string(path) + ext;
        if (!ReadFile(file, bytes)) continue;
        std::string err;
        // The key stays in the set only while the decoder runs, so a nested Load of the same key
        // is refused, while a load after a failure may try again.
        C().decoding.insert(key);
        auto asset = loader->decode(path, bytes, err);
        C().decoding.erase(key);
        if (!asset) {
            // Data-file errors already name the file and the JSON path.
            if (err.find(file) != std::string::npos) return fail(err);
            return fail((C().root / file).string() + ": " + (err.empty() ? "cannot be decoded" : err));
        }
        asset->setPath(std::string(path));
        cache.emplace(key, Entry{asset, loader->keepWhenUnused});
        return asset;
    }
    return fail("missing " + std::string(type) + " \"" + std::string(path) + "\" in " + C().root.string());
}

std::shared_ptr<AssetRequest> Resources::LoadAsync(std::string_view type, std::string_view path) {
    // The strings are copied into the loader because the views may be gone by the time the request
    // runs.
    return AssetRequest::Start(std::string(type) + " \"" + std::string(path) + "\"",
                               [type = std::string(type), path = std::string(path)](std::string& error) {
                                   auto a = Load(type, path, &error);
                                   // Load does not log when it is given an error string, so the
                                   // warning is written here.
                                   if (!a) Log::Warning(error);
                                   return a;
                               });
}

bool Resources::Exists(std::string_view type, std::string_view path) {
    const AssetLoaderInfo* loader = AssetLoaders::Find(type);
    if (!loader || !IsSafePath(path)) return false;
    // Looks only at the files, not at the caches, and does not decode: a true answer does not
    // promise that Load succeeds.
    for (const auto& ext : loader->extensions)
        if (std::filesystem::exists(C().root / (std::string(path) + ext))) return true;
    return false;
}

size_t Resources::UnloadUnusedAssets() {
    // Releasing one asset can release the last outside holder of another (a sprite holds its
    // texture, a bundle's template holds a packaged clip): repeat until nothing more goes.
    size_t total = 0;
    auto& cache = C().assets;
    // Keys are visited in order, so "AnimationClip:a", held only by "Template:b" and the cache, is
    // passed before the template goes. The first pass drops the template, the second the clip, and
    // the third finds nothing and returns 2.
    for (;;) {
        size_t n = 0;
        for (auto it = cache.begin(); it != cache.end();) {
            // A count of 1 is the cache's own reference, so nobody else holds the asset.
            if (it->second.asset.use_count() != 1) {
                ++it;
                continue;
            }
            if (it->second.keepWhenUnused) C().kept.Add(it->first, std::move(it->second.asset));
            it = cache.erase(it);
            // Assets moved to the kept tier count as dropped too. They are out of the live map, so
            // later passes do not count them again.
            ++n;
        }
        auto sweepers = C().sweepers.list;  // a sweeper may unregister itself
        for (auto& [id, sweep] : sweepers) n += sweep();
        total += n;
        if (n == 0) return total;
    }
}

int Resources::AddUnusedAssetSweeper(std::function<size_t()> s) {
    return C().sweepers.Add(std::move(s));
}
void Resources::RemoveUnusedAssetSweeper(int id) {
    C().sweepers.Remove(id);
}

void Resources::CollectGarbage() {
    // Runs over a copy, so a hook may add or remove hooks; one removed during the run is still
    // called this time.
    auto hooks = C().gcHooks.list;
    for (auto& [id, hook] : hooks) hook();
}
int Resources::AddGarbageCollectionHook(std::function<void()> h) {
    return C().gcHooks.Add(std::move(h));
}
void Resources::RemoveGarbageCollectionHook(int id) {
    C().gcHooks.Remove(id);
}

size_t Resources::cachedCount() {
    return C().assets.size();
}

size_t Resources::cachedBytes() {
    size_t sum = 0;
    // Asks each asset afresh, unlike keptBytes, which returns the sizes recorded on entry. Kept
    // assets are not included.
    for (auto& [key, e] : C().assets) sum += e.asset->memoryBytes();
    return sum;
}

void Resources::SetKeptBudget(size_t bytes) {
    C().kept.budget = bytes;
    C().kept.Trim();
}

size_t Resources::keptCount() {
    return C().kept.order.size();
}

size_t Resources::keptBytes() {
    return C().kept.bytes;
}

void Resources::ClearCache() {
    // Gives up only the cache's references: an asset still held elsewhere lives on, and the next
    // Load of its path makes a second object. Root, budget, sweepers and hooks stay as they are.
    C().assets.clear();
    C().kept.Clear();
}

}  // namespace dino
