#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"

namespace dino {

// Turns the bytes of one file into an asset. `path` is the resource path (no extension) for
// messages and for loading dependencies (a sprite loads its texture through Resources).
// On failure: return null and set `error` to what is wrong (the caller adds the file name).
using AssetDecoder = std::function<std::shared_ptr<Asset>(
    std::string_view path, const std::vector<uint8_t>& bytes, std::string& error)>;

struct AssetLoaderInfo {
    std::string assetType;                // the asset class's kAssetType ("Texture", "AnimationClip")
    std::vector<std::string> extensions;  // tried in order: {".png", ".jpg"}
    AssetDecoder decode;
    // Worth keeping a while after the last user lets go (Resources::UnloadUnusedAssets): costly to
    // make again and likely asked for again soon, as a scene's pictures are by its next visit.
    bool keepWhenUnused = false;
};

// The table of decoders, filled by each engine area at start-up (static registration in the area's
// .cpp, like the reflection registry). Resources and asset bundles both decode through it.
class AssetLoaders {
  public:
    static void Register(AssetLoaderInfo info);
    static const AssetLoaderInfo* Find(std::string_view assetType);
    // Every registered loader, ordered by asset type (the bundle packer tries them all).
    static std::vector<const AssetLoaderInfo*> All();
};

}  // namespace dino
