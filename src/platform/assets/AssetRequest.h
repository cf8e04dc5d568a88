#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/assets/Asset.h"
#include "platform/time/AsyncOperation.h"

namespace dino {

// An asynchronous asset load (Resources::LoadAsync, AssetBundle::LoadAssetAsync). The decode runs on
// the main thread at the start of a later frame, driven by AssetLoadModule; awaiting sequences resume
// in that frame. On failure asset() is null and error() says what and where.
class AssetRequest final : public AsyncOperation {
  public:
    using Loader = std::function<std::shared_ptr<Asset>(std::string& error)>;

    // `what` names the load for messages ("Template \"Prefabs/egg\""). Without an AssetLoadModule in
    // the engine the request fails at once with an error saying so, rather than waiting forever.
    static std::shared_ptr<AssetRequest> Start(std::string what, Loader loader);

    const std::shared_ptr<Asset>& asset() const { return asset_; }
    template <class T>
    std::shared_ptr<T> asset() const {
        return std::dynamic_pointer_cast<T>(asset_);
    }
    const std::string& what() const { return what_; }

  private:
    friend class AssetLoadModule;
    void Run();

    std::string what_;
    Loader loader_;
    std::shared_ptr<Asset> asset_;
};

}  // namespace dino
