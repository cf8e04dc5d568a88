/*
 * Holds the one map from asset type to decoder that Register fills and that Find and All read.
 */
#include "platform/assets/AssetLoader.h"

#include <map>

namespace dino {

namespace {
// Built on first use, so a static registration in another .cpp can run before this file's own
// statics.
std::map<std::string, AssetLoaderInfo, std::less<>>& Table() {
    static std::map<std::string, AssetLoaderInfo, std::less<>> t;
    return t;
}
}  // namespace

void AssetLoaders::Register(AssetLoaderInfo info) {
    std::string key = info.assetType;
    // Registering a type again replaces its entry; pointers from Find stay valid, as map nodes do
    // not move.
    Table()[key] = std::move(info);
}

const AssetLoaderInfo* AssetLoaders::Find(std::string_view type) {
    auto it = Table().find(type);
    return it == Table().end() ? nullptr : &it->second;
}

std::vector<const AssetLoaderInfo*> AssetLoaders::All() {
    std::vector<const AssetLoaderInfo*> all;
    for (auto& [type, info] : Table()) all.push_back(&info);
    return all;
}

}  // namespace dino
