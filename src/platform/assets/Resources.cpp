#include "platform/assets/Resources.h"

#include <fstream>
#include <map>
#include <vector>

#include "platform/assets/AssetLoader.h"
#include "platform/log/Log.h"

namespace dino {

namespace {
struct Cache {
    std::filesystem::path root = "Resources";
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> assets;  // "Type:path"
};
Cache& C() {
    static Cache c;
    return c;
}

// Resource paths come from data files: refuse anything that could leave the resources folder.
bool SafeRelative(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        std::string_view part = p.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == ".." || part == "." || part.empty()) return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}
}  // namespace

void Resources::SetRoot(std::filesystem::path r) { C().root = std::move(r); }
const std::filesystem::path& Resources::root() { return C().root; }

bool Resources::ReadFile(std::string_view rel, std::vector<uint8_t>& out) {
    if (!SafeRelative(rel)) return false;
    std::ifstream in(C().root / std::string(rel), std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

std::shared_ptr<Asset> Resources::Load(std::string_view type, std::string_view path, std::string* error) {
    std::string key = std::string(type) + ":" + std::string(path);
    auto& cache = C().assets;
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    auto fail = [&](std::string msg) -> std::shared_ptr<Asset> {
        if (error) *error = msg;
        else Log::Warning(msg);
        return nullptr;
    };
    const AssetLoaderInfo* loader = AssetLoaders::Find(type);
    if (!loader) return fail("no loader for assets of type " + std::string(type) + " (loading " + std::string(path) + ")");
    if (!SafeRelative(path)) return fail("bad resource path \"" + std::string(path) + "\"");
    std::vector<uint8_t> bytes;
    for (const auto& ext : loader->extensions) {
        std::string file = std::string(path) + ext;
        if (!ReadFile(file, bytes)) continue;
        std::string err;
        auto asset = loader->decode(path, bytes, err);
        if (!asset) {
            // Data-file errors already name the file and the JSON path.
            if (err.find(file) != std::string::npos) return fail(err);
            return fail((C().root / file).string() + ": " + (err.empty() ? "cannot be decoded" : err));
        }
        asset->setPath(std::string(path));
        cache.emplace(key, asset);
        return asset;
    }
    return fail("missing " + std::string(type) + " \"" + std::string(path) + "\" in " + C().root.string());
}

bool Resources::Exists(std::string_view type, std::string_view path) {
    const AssetLoaderInfo* loader = AssetLoaders::Find(type);
    if (!loader || !SafeRelative(path)) return false;
    for (const auto& ext : loader->extensions)
        if (std::filesystem::exists(C().root / (std::string(path) + ext))) return true;
    return false;
}

size_t Resources::UnloadUnusedAssets() {
    // Releasing one asset can release the last outside holder of another (a sprite holds its
    // texture): repeat until nothing more goes.
    size_t total = 0;
    for (;;) {
        size_t n = std::erase_if(C().assets, [](const auto& kv) { return kv.second.use_count() == 1; });
        total += n;
        if (n == 0) return total;
    }
}

size_t Resources::cachedCount() { return C().assets.size(); }
void Resources::ClearCache() { C().assets.clear(); }

}  // namespace dino
