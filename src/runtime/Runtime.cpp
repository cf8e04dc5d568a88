#include "runtime/Runtime.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioModule.h"
#include "platform/engine/Engine.h"
#include "platform/net/NetModule.h"
#include "platform/scene/SceneManager.h"

namespace dino {

void InstallRuntime(Engine& engine, const RuntimeOptions& o) {
    if (!engine.FindModule<SceneManager>()) engine.AddModule(std::make_unique<SceneManager>());
    engine.AddModule(std::make_unique<NetModule>());
    engine.AddModule(std::make_unique<AudioModule>(AudioDevice::Open(o.headless)));
}

}  // namespace dino
