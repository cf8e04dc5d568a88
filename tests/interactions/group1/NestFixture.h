#pragma once
// A headless level around the nest kit: a floor at y = 0 (the kit's ground), the real dinosaur and
// a following main camera with bounds, one physics step per frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "harness/HeadlessGame.h"
#include "platform/math/Vector3.h"

namespace dino {

class Animator;
class CameraFollow;
class PlayerBorn;
class Player_Controller;
class SceneObject;

namespace test {

class NestTest : public ::testing::Test {
  protected:
    // Loads the level with the dinosaur standing at `playerAt`; a first run stages the hatching.
    void LoadNest(bool firstRun, Vector3 playerAt = {4, 0.7f, 0});

    // The dinosaur back under the child's control.
    bool InControl() const;
    // Steps until the dinosaur is back under the child's control (false after `maxSeconds`);
    // `eachFrame` runs after every frame on the way.
    bool StepUntilControlBack(float maxSeconds, const std::function<void()>& eachFrame = {});
    // Nothing of the dinosaur is drawn: each of its sprites is switched off or transparent.
    bool DinosaurHidden() const;
    // Its body is drawn and none of its sprites is see-through.
    bool DinosaurShown() const;
    std::string MotherState() const;

    HeadlessGame game{HarnessOptions{.frameDelta = 0.02f}};
    SceneObject* player = nullptr;
    Player_Controller* pc = nullptr;
    PlayerBorn* born = nullptr;
    SceneObject* nest = nullptr;
    SceneObject* camera = nullptr;
    CameraFollow* follow = nullptr;
    Animator* mother = nullptr;
};

}  // namespace test
}  // namespace dino
