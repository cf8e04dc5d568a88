#pragma once
#include <string>

#include "platform/render/RenderSettings.h"

namespace dino {

class Engine;

struct RuntimeOptions {
    bool headless = true;
    // Pictures: Window on the desktop, Offscreen for headless screenshots and tours, None for logic.
    RenderSettings render{.backend = RenderBackend::None};
};

// Adds the engine's services in their frame order: input, web requests, audio (silent when headless
// or without a sound card), asset loads, physics, animation, tweens, rendering, and the scene switch
// last. Also connects the tour runner to input and rendering.
void InstallRuntime(Engine& engine, const RuntimeOptions& options);

}  // namespace dino
