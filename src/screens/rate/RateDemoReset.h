#pragma once
#include "platform/object/Script.h"

namespace dino {

// The demo scene's "fresh install" button: a click forgets both rating counters, so the next load
// of the scene is the prompts' first showing again (the demo's data folder outlives each run).
class RateDemoReset : public Script {
    DINO_COMPONENT(RateDemoReset)

  protected:
    void Start() override;
};

}  // namespace dino
