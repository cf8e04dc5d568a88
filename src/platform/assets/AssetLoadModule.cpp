#include "platform/assets/AssetLoadModule.h"

#include "platform/assets/AssetRequest.h"
#include "platform/time/Clock.h"

namespace dino {

namespace {
int64_t FrameNow() {
    return Clock::current ? Clock::current->frameCount : 0;
}
}  // namespace

AssetLoadModule* AssetLoadModule::current = nullptr;

AssetLoadModule::AssetLoadModule() {
    current = this;
}
AssetLoadModule::~AssetLoadModule() {
    if (current == this) current = nullptr;
}

void AssetLoadModule::Enqueue(std::shared_ptr<AssetRequest> request) {
    pending_.push_back({std::move(request), FrameNow()});
}

void AssetLoadModule::OnInput() {
    // Completion handlers may queue further loads: those wait for the next frame, like any other.
    const int64_t now = FrameNow();
    std::vector<Pending> due;
    std::erase_if(pending_, [&](Pending& p) {
        if (p.frame >= now) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (auto& p : due) p.request->Run();
}

}  // namespace dino
