/*
 * Gives the touch tests a small world in which input is injected and results are read back as
 * text. The constructor sets up the screen, the modules and a first camera; helpers then add
 * colliders and logging scripts. Down, Move and Up each queue one input and run one frame, after
 * which the events it caused are in the shared log, and Log() joins them for comparison.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/TouchModule.h"
#include "platform/ui/UICamera.h"

namespace dino::test {

// Writes "<object>:<event>" for every touch camera event its object receives.
struct TouchLog : Script {
    // Must be set before the first event arrives, as Write uses it unchecked. Listen does this.
    std::vector<std::string>* log = nullptr;

    void OnPress(bool down) override { Write(down ? "Press(1)" : "Press(0)"); }
    void OnClick() override { Write("Click"); }
    void OnDragStart() override { Write("DragStart"); }
    // The casts cut fractions off towards zero, so 35.9 is written as 35.
    void OnDrag(Vector2 d) override {
        Write("Drag(" + std::to_string(static_cast<int>(d.x)) + "," + std::to_string(static_cast<int>(d.y)) +
              ")");
    }
    void OnDragEnd() override { Write("DragEnd"); }

  private:
    void Write(const std::string& what) { log->push_back(name() + ":" + what); }
};

// A headless engine with input, physics and the touch module, a 1280 x 720 screen and one touch
// camera at (0, 0, -10) seeing 10 units high: 72 pixels per world unit, the screen's centre at the
// world origin.
class TouchTest : public ::testing::Test {
  protected:
    // 720 pixels for 10 units of height gives 72.
    static constexpr float kPixelsPerUnit = 72;

    TouchTest() {
        // Device settings are global. The reset comes first, as it would otherwise undo the screen
        // size set next, and the destructor resets again for the tests that follow.
        Device::ResetForTests();
        Device::OverrideScreenSize(ScreenSize{1280, 720});
        input = &engine.AddModule(std::make_unique<InputModule>());
        engine.AddModule(std::make_unique<PhysicsWorld2D>());
        touch = &engine.AddModule(std::make_unique<TouchModule>());
        camera = MakeCamera("WorldCamera", 0);
    }
    ~TouchTest() override { Device::ResetForTests(); }

    // The default mask -1 has all bits set and so shows every layer. Camera comes before UICamera
    // on the object, with depth and mask already filled in.
    UICamera* MakeCamera(const std::string& name, float depth, int cullingMask = -1,
                         Vector3 at = {0, 0, -10}) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().setPosition(at);
        auto* cam = o->AddComponent<Camera>();
        cam->depth = depth;
        cam->cullingMask = cullingMask;
        return o->AddComponent<UICamera>();
    }
    SceneObject* Box(const std::string& name, Vector3 at, Vector2 size = {1, 1}, int layer = 0) {
        SceneObject* o = SceneObject::Create(name);
        o->setLayer(layer);
        o->transform().setPosition(at);
        o->AddComponent<BoxCollider2D>()->setSize(size);
        return o;
    }
    // Adds a new logger on each call, so an object passed twice writes each event twice.
    TouchLog* Listen(SceneObject* o) {
        auto* l = o->AddComponent<TouchLog>();
        l->log = &log;
        return l;
    }
    // Screen pixels of a world point seen by the first camera.
    Vector2 Screen(Vector3 world) const { return camera->camera()->WorldToScreenPoint(world).xy(); }

    // Each injection is one frame.
    void Down(int finger, Vector2 screen) {
        input->InjectTouchDown(finger, screen);
        engine.RunFrames(1);
    }
    void Move(int finger, Vector2 screen) {
        input->InjectTouchMove(finger, screen);
        engine.RunFrames(1);
    }
    void Up(int finger, Vector2 screen) {
        input->InjectTouchUp(finger, screen);
        engine.RunFrames(1);
    }

    // An empty log gives an empty string, which is how tests check that nothing was heard.
    std::string Log() const {
        std::string out;
        for (const std::string& e : log) out += (out.empty() ? "" : " ") + e;
        return out;
    }

    // Each frame advances the time by exactly 0.02 seconds, whatever the real speed of the
    // machine, so results repeat.
    Engine engine{EngineOptions{.fixedFrameDelta = 0.02f}};
    InputModule* input = nullptr;
    TouchModule* touch = nullptr;
    UICamera* camera = nullptr;
    std::vector<std::string> log;
};

}  // namespace dino::test
