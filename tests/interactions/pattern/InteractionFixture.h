#pragma once
// A small interaction scene for tests: a ground, the main camera (with its touch camera and its
// follow script on the dinosaur) and a dinosaur standing on the ground, plus the objects a test
// adds (its prop, start area and hint button). Header only: the pattern tests and the first
// island's tests both use it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/App.h"
#include "core/MgrAudio.h"
#include "harness/HeadlessGame.h"
#include "platform/input/InputModule.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/ui/UIWidget.h"
#include "player/Player_Controller.h"
#include "player/camera/CameraFollow.h"

namespace dino::test {

// The dinosaur stands with its soles on y = 0 when its centre is at y = kStandY.
inline constexpr float kStandY = 0.67f;

inline std::string InteractionScene(const std::string& props, float playerX, float playerY = kStandY) {
    return R"({ "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -10],
      "components": [ { "type": "Camera", "orthographicSize": 5 }, { "type": "UICamera" },
                      { "type": "CameraFollow", "_Target": "#player" } ] },
    { "name": "Ground", "tag": "Floor", "position": [0, -0.5],
      "components": [ { "type": "BoxCollider2D", "size": [80, 1] } ] },
    { "id": "player", "name": "Player", "tag": "Player", "position": [)" +
           std::to_string(playerX) + ", " + std::to_string(playerY) + R"(],
      "components": [
        { "type": "SpriteRenderer", "sprite": "Textures/dino/body", "sortingOrder": 50 },
        { "type": "Animator", "runtimeAnimatorController": "Animations/Player/Player" },
        { "type": "RigidBody2D", "bodyType": "Dynamic", "gravityScale": 4, "constraints": "FreezeRotation" },
        { "type": "BoxCollider2D", "size": [1.2, 1.05], "offset": [0.03, -0.145] },
        { "type": "CircleCollider2D", "radius": 0.36, "offset": [0.86, 0.5] },
        { "type": "CircleCollider2D", "radius": 0.2, "offset": [-0.82, 0.06] },
        { "type": "Player_Controller", "_FrontLegSp": "#front", "_HindLegSp": "#hind", "_HeadSp": "#head" },
        { "type": "PlayerDragObject", "target": "#player" } ],
      "children": [
        { "id": "head", "name": "Head", "position": [0.4, 0.16],
          "components": [ { "type": "SpriteRenderer", "sprite": "Textures/dino/head", "sortingOrder": 51 } ] },
        { "id": "front", "name": "FrontLeg", "position": [0.3, -0.2],
          "components": [ { "type": "SpriteRenderer", "sprite": "Textures/dino/front_leg", "sortingOrder": 51 } ] },
        { "id": "hind", "name": "HindLeg", "position": [-0.25, -0.2],
          "components": [ { "type": "SpriteRenderer", "sprite": "Textures/dino/hind_leg", "sortingOrder": 49 } ] },
        { "name": "Tail", "position": [-0.4, -0.02],
          "components": [ { "type": "SpriteRenderer", "sprite": "Textures/dino/tail", "sortingOrder": 49 } ] },
        { "name": "FarFrontLeg", "position": [0.16, -0.2],
          "components": [ { "type": "SpriteRenderer", "sprite": "Textures/dino/front_leg", "sortingOrder": 48 } ] },
        { "name": "FarHindLeg", "position": [-0.39, -0.2],
          "components": [ { "type": "SpriteRenderer", "sprite": "Textures/dino/hind_leg", "sortingOrder": 48 } ] },
        { "name": "Player_Foot", "tag": "Player_Foot", "position": [0.03, -0.6],
          "components": [ { "type": "BoxCollider2D", "size": [1.0, 0.16], "isTrigger": true } ] } ] })" +
           (props.empty() ? "" : ",\n" + props) + "\n] }";
}

class InteractionTest : public ::testing::Test {
  protected:
    // Loads the scene and runs its first frame (every script started); `prepare` runs before it.
    void Load(const std::string& props, Vector2 playerAt, const std::function<void()>& prepare = {}) {
        ASSERT_TRUE(game.LoadSceneText(InteractionScene(props, playerAt.x, playerAt.y)));
        player = &game.Find("Player");
        control = player->GetComponent<Player_Controller>();
        follow = CameraFollow::Main();
        ASSERT_TRUE(control && follow);
        if (prepare) prepare();
        game.StepFrames(1);
    }
    void Load(const std::string& props, float playerX) { Load(props, {playerX, kStandY}); }

    // The child walks the dinosaur (as a held finger would) until `done` holds; it then stops.
    bool WalkUntil(bool toRight, const std::function<bool()>& done, float maxSeconds = 5) {
        control->_Left = !toRight;
        control->_Right = toRight;
        control->_State = State::Walk;
        const bool ok = game.StepUntil(done, maxSeconds);
        if (control->_ControlMode == ControlMode::PlayerControl) {
            control->_State = State::Stop;
            control->_Left = control->_Right = false;
        }
        return ok;
    }
    // A finger down and up on a world point, through the touch camera.
    void Tap(Vector3 world) {
        InputModule* input = InputModule::Find();
        ASSERT_TRUE(input);
        ASSERT_TRUE(input->InjectTouchDownAt(0, world));
        game.StepFrames(1);
        ASSERT_TRUE(input->InjectTouchUpAt(0, world));
        game.StepFrames(1);
    }
    void Tap(SceneObject& o) { Tap(o.transform().position()); }

    static float AlphaOf(SceneObject& o) {
        auto* w = o.GetComponent<UIWidget>();
        return w ? w->alpha : -1;
    }
    static bool ColliderOn(SceneObject& o) {
        auto* c = o.GetComponent<Collider2D>();
        return c && c->enabled();
    }
    static bool SoundPlayed(const char* clip) { return App::MgrAudio()->levelAudios().contains(clip); }
    static bool Near(Vector3 a, Vector3 b, float d = 1e-4f) { return Vector3::Distance(a, b) <= d; }

    HeadlessGame game;
    SceneObject* player = nullptr;
    Player_Controller* control = nullptr;
    CameraFollow* follow = nullptr;
};

}  // namespace dino::test
