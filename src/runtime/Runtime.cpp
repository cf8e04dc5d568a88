#include "runtime/Runtime.h"

#include "platform/anim/AnimationModule.h"
#include "platform/assets/AssetLoadModule.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioModule.h"
#include "platform/engine/Engine.h"
#include "platform/motion/TweenModule.h"
#include "platform/net/NetModule.h"
#include "platform/object/Scene.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/scene/SceneManager.h"

namespace dino {

// Modules run each hook in the order they are added: web completions and the mixer at the start of
// the frame, physics in its steps, animation before tweens, the scene switch at the very end.
void InstallRuntime(Engine& engine, const RuntimeOptions& o) {
    auto* scenes = engine.FindModule<SceneManager>();
    if (!scenes) scenes = &engine.AddModule(std::make_unique<SceneManager>());
    engine.AddModule(std::make_unique<NetModule>());
    engine.AddModule(std::make_unique<AudioModule>(AudioDevice::Open(o.headless)));
    engine.AddModule(std::make_unique<AssetLoadModule>());
    auto& physics = engine.AddModule(std::make_unique<PhysicsWorld2D>());
    engine.AddModule(std::make_unique<AnimationModule>());
    engine.AddModule(std::make_unique<TweenModule>());
    // Each scene brings its own gravity.
    scenes->AddSceneLoadedListener([&physics](Scene& s) { physics.setGravity(s.gravity); });
}

}  // namespace dino
