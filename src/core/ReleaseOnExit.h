#pragma once
#include <memory>

#include "platform/net/WebRequest.h"

namespace dino {

// Holds a web request for a sequence and lets go of it however the sequence ends: finished, failed,
// or abandoned while it waited (its owner destroyed, its sequences stopped). Releasing a finished
// request does nothing more.
struct ReleaseOnExit {
    explicit ReleaseOnExit(std::shared_ptr<WebRequest> r) : request(std::move(r)) {}
    std::shared_ptr<WebRequest> request;
    ReleaseOnExit(const ReleaseOnExit&) = delete;
    ReleaseOnExit& operator=(const ReleaseOnExit&) = delete;
    ~ReleaseOnExit() {
        if (request) request->Release();
    }
};

}  // namespace dino
