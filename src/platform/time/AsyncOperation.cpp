#include "platform/time/AsyncOperation.h"

#include <cassert>

namespace dino {

void AsyncOperation::OnCompleted(std::function<void()> handler) {
    if (done_) {
        handler();
        return;
    }
    handlers_.push_back(std::move(handler));
}

void AsyncOperation::Complete(std::string error) {
    assert(!done_ && "AsyncOperation::Complete called twice; complete an operation once");
    done_ = true;
    progress_ = 1;
    error_ = std::move(error);
    // A handler may drop the last outside reference to this operation; work on a local copy.
    auto handlers = std::move(handlers_);
    handlers_.clear();
    for (auto& h : handlers) h();
}

}  // namespace dino
