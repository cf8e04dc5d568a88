#pragma once
// Small builders for the water tests: a water authored in code (as the bake would), floating
// bodies, a camera, a splash template, a clip, a stand-in dinosaur and a log recorder.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "harness/HeadlessGame.h"
#include "harness/LogLines.h"
#include "platform/log/Log.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/Script.h"
#include "platform/physics/RigidBody2D.h"
#include "water/ISwimmer.h"

namespace dino {

class AudioClip;
class SceneObject;
class Template;
class Water;

namespace test {

// The dinosaur as the water sees it: an object named "Player" with a script that is an ISwimmer.
class StandInSwimmer : public Script, public ISwimmer {
    DINO_COMPONENT(StandInSwimmer)
  public:
    bool held = false;  // held by a finger or just let go
    bool HeldOrJustDropped() const override { return held; }
};
SceneObject& PlacePlayer(bool held);

// Authors a water in code: the settings, then CreateWater on the detached object, then placed in the
// scene (so it wakes already built, as a baked scene does). Rectangle 10 x 3 with 50 segments at the
// origin unless `setup` says otherwise.
Water& PlaceWater(const std::function<void(Water&)>& setup = {}, Vector3 position = {},
                  const char* name = "Water");

// A box body with a FloatingObject whose float box is the collider's box.
struct BodySetup {
    Vector2 position;
    Vector2 size{1, 1};
    Vector2 center;  // of the float box, from the body's origin
    Vector2 velocity;
    float density = 1;
    float sinkDepth = 0;
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    float rotation = 0;
    bool fixRotation = false;
    float gravityScale = 1;
};
SceneObject& PlaceBody(const BodySetup& setup, const char* name = "Body");

// A main camera at x, looking at the scene from z = -10 (sees 10 units up and down).
SceneObject& PlaceCamera(float x, float y = 0);

// A splash template: a particle system that does not play on its own.
std::shared_ptr<Template> SplashTemplate();
// `seconds` of silence under a clip name.
std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds);

// Direct children of `parent` whose name starts with `prefix`.
int ChildrenNamed(const SceneObject& parent, const std::string& prefix);

// A headless game with one physics step per frame.
class WaterTest : public ::testing::Test {
  protected:
    HeadlessGame game{HarnessOptions{.frameDelta = 0.02f}};
};

}  // namespace test
}  // namespace dino
