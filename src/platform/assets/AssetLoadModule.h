#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/EngineModule.h"

namespace dino {

class AssetRequest;

// Completes the asynchronous asset loads. A load requested during frame N runs at the start of frame
// N + 1 (before the scripts' steps), so a sequence awaiting it resumes in that frame. One per engine.
class AssetLoadModule final : public EngineModule {
  public:
    AssetLoadModule();
    ~AssetLoadModule() override;
    static AssetLoadModule* current;

    void Enqueue(std::shared_ptr<AssetRequest> request);
    size_t pendingCount() const { return pending_.size(); }

    void OnInput() override;
    // Pending loads are dropped, never completed: nothing may run against a world being torn down.
    void OnShutdown() override { pending_.clear(); }

  private:
    struct Pending {
        std::shared_ptr<AssetRequest> request;
        int64_t frame;
    };
    std::vector<Pending> pending_;
};

}  // namespace dino
