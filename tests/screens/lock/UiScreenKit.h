#pragma once
// A headless game on a bare UI screen (a UI root with its touch camera on layer 5, as the front-end
// screens have) and real touches on objects through the input module. Shared by the gate's and the
// rating prompts' tests; header-only, so each test binary compiles its own copy.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "harness/HeadlessGame.h"
#include "platform/device/Device.h"
#include "platform/input/InputModule.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"

namespace dino::test {

inline constexpr const char* kUiScreen = R"({
  "objects": [
    { "name": "UI Root", "layer": 5, "components": [ { "type": "UIRoot" } ],
      "children": [
        { "name": "UI Camera", "tag": "MainCamera", "layer": 5, "position": [0, 0, -10],
          "components": [ { "type": "Camera", "cullingMask": 32 }, { "type": "UICamera", "eventReceiverMask": 32 } ] }
      ] }
  ]
})";

class UiScreenTest : public ::testing::Test {
  protected:
    void SetUp() override { Launch(); }

    // A fresh game process on the bare screen. `seed` seeds the engine's random source.
    void Launch(uint32_t seed = 1) {
        game.reset();
        game = std::make_unique<HeadlessGame>(HarnessOptions{.seed = seed});
        Device::OverrideScreenSize(ScreenSize{1280, 720});
        ASSERT_TRUE(game->LoadSceneText(kUiScreen, "screen"));
        game->StepFrames(1);
    }

    // Finger 0 down on the object's position, or up again; each lands in the one frame stepped.
    void Press(SceneObject& go) {
        InputModule::Find()->InjectTouchDownAt(0, go.transform().position());
        game->StepFrames(1);
    }
    void Release(SceneObject& go) {
        InputModule::Find()->InjectTouchUpAt(0, go.transform().position());
        game->StepFrames(1);
    }
    // The finger lifts where it went down: the press may take the object away (a screen that leaves).
    void Tap(SceneObject& go) {
        const Vector3 at = go.transform().position();
        InputModule::Find()->InjectTouchDownAt(0, at);
        game->StepFrames(1);
        InputModule::Find()->InjectTouchUpAt(0, at);
        game->StepFrames(1);
    }

    std::unique_ptr<HeadlessGame> game;
};

}  // namespace dino::test
