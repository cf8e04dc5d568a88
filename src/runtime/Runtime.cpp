#include "runtime/Runtime.h"

#include "platform/anim/AnimationModule.h"
#include "platform/assets/AssetLoadModule.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioModule.h"
#include "platform/engine/Engine.h"
#include "platform/gui/GuiModule.h"
#include "platform/input/InputModule.h"
#include "platform/motion/TweenModule.h"
#include "platform/net/NetModule.h"
#include "platform/object/Scene.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/TouchModule.h"
#include "platform/ui/UIModule.h"
#include "runtime/TourHooks.h"

namespace dino {

namespace {

// A tap on an object lands on the centre of its collider, else of its renderer, else its position.
std::optional<Vector3> TapPoint(SceneObject& o) {
    if (auto* c = o.GetComponentInChildren<Collider2D>()) return Vector3(c->bounds().center());
    if (auto* r = o.GetComponentInChildren<Renderer>()) return Vector3(r->bounds().center());
    return o.transform().position();
}

bool IsSeen(SceneObject& o) {
    std::vector<Renderer*> rs;
    o.GetComponentsInChildren<Renderer>(rs);
    for (auto* r : rs)
        if (r->isVisible()) return true;
    return false;
}

void ConnectTour() {
    TourHooks& h = TourHooks::current();
    h.touchDown = [](int f, Vector2 p) {
        if (auto* in = InputModule::Find()) in->InjectTouchDown(f, p);
    };
    h.touchMove = [](int f, Vector2 p) {
        if (auto* in = InputModule::Find()) in->InjectTouchMove(f, p);
    };
    h.touchUp = [](int f, Vector2 p) {
        if (auto* in = InputModule::Find()) in->InjectTouchUp(f, p);
    };
    h.backKey = [](bool held) {
        if (auto* in = InputModule::Find()) held ? in->InjectKeyDown(Key::Back) : in->InjectKeyUp(Key::Back);
    };
    h.worldToScreen = [](Vector3 w) -> std::optional<Vector2> {
        Camera* cam = Camera::main();
        if (!cam) return std::nullopt;
        return cam->WorldToScreenPoint(w).xy();
    };
    h.tapPoint = TapPoint;
    h.isSeen = IsSeen;
    h.screenshot = [](const std::string& path, std::string& error) {
        auto* r = RenderModule::Find();
        if (r && r->Screenshot(path)) return true;
        error = r ? "no picture to take (the back end is " + std::string(BackendName(r->backend())) + ")"
                  : "no renderer";
        return false;
    };
}

}  // namespace

// Modules run each hook in the order they are added: input and web completions and the mixer at the
// start of the frame, physics in its steps, animation before tweens, drawing, the scene switch last.
void InstallRuntime(Engine& engine, const RuntimeOptions& o) {
    engine.AddModule(std::make_unique<InputModule>());
    engine.AddModule(std::make_unique<NetModule>());
    engine.AddModule(std::make_unique<AudioModule>(AudioDevice::OpenInBackground(o.headless)));
    engine.AddModule(std::make_unique<AssetLoadModule>());
    auto& physics = engine.AddModule(std::make_unique<PhysicsWorld2D>());
    engine.AddModule(std::make_unique<TouchModule>());
    engine.AddModule(std::make_unique<AnimationModule>());
    engine.AddModule(std::make_unique<TweenModule>());
    engine.AddModule(std::make_unique<UIModule>());  // label layouts and widget order, before drawing
    engine.AddModule(std::make_unique<RenderModule>(o.render));
    engine.AddModule(std::make_unique<GuiModule>());
    auto* scenes = engine.FindModule<SceneManager>();
    if (!scenes) scenes = &engine.AddModule(std::make_unique<SceneManager>());
    // Each scene brings its own gravity.
    scenes->AddSceneLoadedListener([&physics](Scene& s) { physics.setGravity(s.gravity); });
    ConnectTour();
}

}  // namespace dino
