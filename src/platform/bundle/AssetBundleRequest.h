#pragma once
#include <memory>
#include <string>

#include "platform/time/AsyncOperation.h"

namespace dino {

class AssetBundle;

// The fetch and opening of one bundle by AssetBundleCache. Everyone who asks for the same bundle
// while it loads gets this same request, so they all see one result.
class AssetBundleRequest final : public AsyncOperation {
  public:
    explicit AssetBundleRequest(std::string bundleName) : name_(std::move(bundleName)) {}
    const std::string& bundleName() const { return name_; }
    // Null until done, and when the load failed (error() says why).
    const std::shared_ptr<AssetBundle>& bundle() const { return bundle_; }

  private:
    friend class AssetBundleCache;
    void Finish(std::shared_ptr<AssetBundle> bundle, std::string error) {
        bundle_ = std::move(bundle);
        Complete(std::move(error));
    }
    std::string name_;
    std::shared_ptr<AssetBundle> bundle_;
};

}  // namespace dino
