#pragma once
// An engine with input, rendering (no picture unless asked) and the GUI pass, and a script whose
// OnGUI runs whatever the test gives it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiModule.h"
#include "platform/input/InputModule.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"
#include "platform/render/RenderModule.h"

namespace dino::test {

struct GuiProbe : Script {
    std::function<void()> draw;
    void OnGUI() override {
        if (draw) draw();
    }
};

class GuiTest : public ::testing::Test {
  protected:
    explicit GuiTest(RenderBackend backend = RenderBackend::None) {
        Device::ResetForTests();
        listener_ = Log::AddListener([this](const LogEntry& e) {
            if (e.level == LogLevel::Warning) warnings.push_back(e.message);
        });
        input = &engine.AddModule(std::make_unique<InputModule>());
        RenderSettings s;
        s.backend = backend;
        render = &engine.AddModule(std::make_unique<RenderModule>(s));
        gui = &engine.AddModule(std::make_unique<GuiModule>());
        probe = SceneObject::Create("Probe")->AddComponent<GuiProbe>();
    }
    ~GuiTest() override {
        Log::RemoveListener(listener_);
        Device::ResetForTests();
    }

    // Runs one frame whose GUI pass is `draw`.
    void Pass(std::function<void()> draw) {
        probe->draw = std::move(draw);
        engine.RunFrames(1);
    }
    // GUI pixels (origin top-left) to the screen pixels touches are injected in (origin bottom-left).
    static Vector2 Screen(Vector2 gui) { return {gui.x, static_cast<float>(Device::screenHeight()) - gui.y}; }

    Engine engine{EngineOptions{.fixedFrameDelta = 0.02f}};
    InputModule* input = nullptr;
    RenderModule* render = nullptr;
    GuiModule* gui = nullptr;
    GuiProbe* probe = nullptr;
    std::vector<std::string> warnings;

  private:
    int listener_ = 0;
};

}  // namespace dino::test
