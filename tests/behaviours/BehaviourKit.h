#pragma once
// Small builders for the behaviour tests: a headless game with one physics step a frame, a main
// camera, scenery with a 1 x 1 sprite, what the mixer started, and a log recorder.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "harness/HeadlessGame.h"
#include "harness/LogLines.h"
#include "platform/log/Log.h"
#include "platform/math/Vector3.h"

namespace dino {

class SceneObject;
class SpriteRenderer;

namespace test {

class BehaviourTest : public ::testing::Test {
  protected:
    BehaviourTest();

    // The main camera at (x, y, -10), orthographic size 5: on the default 16:9 screen it sees
    // about 8.9 units to each side and 5 up and down.
    SceneObject& PlaceCamera(float x, float y = 0);
    void MoveCamera(float x, float y = 0);
    // An object with a 1 x 1 unit sprite at `position` (world), under `parent` when given.
    SceneObject& PlaceSprite(const std::string& name, Vector3 position, SceneObject* parent = nullptr);

    // Names of the clips the mixer started since the last call (oldest first).
    std::vector<std::string> NewStarts();

    HeadlessGame game{HarnessOptions{.frameDelta = 0.02f}};
    SceneObject* camera = nullptr;
    LogLines log;

  private:
    size_t seenStarts_ = 0;
};

}  // namespace test
}  // namespace dino
