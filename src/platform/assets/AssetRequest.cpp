/*
 * Carries a load from request to completion: Start hands it to the load module, whose frame step
 * calls Run, and the outcome goes to Complete, with an empty error on success.
 */
#include "platform/assets/AssetRequest.h"

#include "platform/assets/AssetLoadModule.h"
#include "platform/log/Log.h"

namespace dino {

std::shared_ptr<AssetRequest> AssetRequest::Start(std::string what, Loader loader) {
    auto r = std::make_shared<AssetRequest>();
    r->what_ = std::move(what);
    r->loader_ = std::move(loader);
    if (!AssetLoadModule::current) {
        std::string err =
            "asynchronous load of " + r->what_ +
            " cannot complete: the engine has no AssetLoadModule (add it with the runtime's services)";
        Log::Error(err);
        r->Complete(std::move(err));
        return r;
    }
    AssetLoadModule::current->Enqueue(r);
    return r;
}

void AssetRequest::Run() {
    std::string err;
    asset_ = loader_ ? loader_(err) : nullptr;
    loader_ = nullptr;  // whatever it captured goes now, not when the last awaiter lets go
    // A loader may return null without a reason; this fallback keeps a failed load from completing
    // with an empty error.
    if (!asset_ && err.empty()) err = "cannot load " + what_;
    Complete(asset_ ? std::string() : std::move(err));
}

}  // namespace dino
