#pragma once
#include "platform/engine/EngineModule.h"

namespace dino {

// Drives the web requests once per frame, at its start, so that completion handlers and awaiting
// sequences see finished transfers in the same frame's steps.
class NetModule final : public EngineModule {
  public:
    void OnInput() override;
};

}  // namespace dino
