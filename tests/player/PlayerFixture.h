#pragma once
// A headless level for the dinosaur: the real Player template standing on a floor (top at y = -1)
// under a main camera with a touch camera, one physics step per frame, and helpers for fingers,
// trigger areas and the clips the mixer heard start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/HeadlessGame.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace dino {

class Animator;
class BoxCollider2D;
class Camera;
class InputModule;
class PlayerDragObject;
class Player_Controller;
class RigidBody2D;
class SceneObject;

namespace test {

class PlayerTest : public ::testing::Test {
  protected:
    static constexpr float kFloorTop = -1;
    static constexpr float kStandY = -0.33f;  // the template's soles are 0.67 below its origin

    void SetUp() override;

    // A static box; a trigger unless `solid`.
    SceneObject& Area(const std::string& name, const std::string& tag, Vector2 center, Vector2 size,
                      bool solid = false);
    // Off the floor, weightless and still, at `at` (no floor contact rules any more).
    void Float(Vector3 at = {0, 5, 0});
    // Held and let go as a drag leaves it: triggers, gravity 4, DragEnd.
    void AsDropped();

    Vector2 Screen(Vector3 world) const;
    // Each is one frame.
    void Down(int finger, Vector3 world);
    void Move(int finger, Vector3 world);
    void Up(int finger, Vector3 world);
    void Tap(Vector3 world);  // down and up in the same frame

    // Clips started since the last ClearHeard, oldest first.
    std::vector<std::string> Heard() const;
    bool Heard(const std::string& clip) const;
    int HeardCount(const std::string& prefix) const;
    void ClearHeard();

    std::string AnimState() const;
    bool CollidersTrigger() const;  // all of the first three
    Vector3 Position() const;

    HeadlessGame game{HarnessOptions{.frameDelta = 0.02f}};
    InputModule* input = nullptr;
    Camera* camera = nullptr;
    SceneObject* floor = nullptr;
    SceneObject* player = nullptr;
    Player_Controller* pc = nullptr;
    PlayerDragObject* drag = nullptr;
    RigidBody2D* body = nullptr;
    Animator* animator = nullptr;
};

}  // namespace test
}  // namespace dino
