#pragma once
#include <string>

namespace dino {

class Engine;

struct RuntimeOptions {
    bool headless = true;
};

// Adds the engine's services in their frame order: scenes, web requests, audio (silent when
// headless or without a sound card), and the rest as they exist.
void InstallRuntime(Engine& engine, const RuntimeOptions& options);

}  // namespace dino
